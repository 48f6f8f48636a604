// Writing meshes as the engine's constant tables, and checking them first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/meshgen/mesh_data.h"

struct MeshExpectation {
  int32_t vertices, faces;
  int32_t low[3], high[3];        // raw x, y, z ranges
  int32_t texLow[2], texHigh[2];  // texU and texV ranges
};

// Empty when the mesh has the counts and ranges, uses every vertex and has
// no face that repeats a vertex or repeats another face; otherwise the
// faults, one a line.
std::string CheckMesh(const MeshData& mesh, const MeshExpectation& expected);

// The C++ source of a file defining the meshes' tables and Mesh records.
std::string MeshSource(const std::vector<const MeshData*>& meshes);
