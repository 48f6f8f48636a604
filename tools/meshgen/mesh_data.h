// A mesh as the generator builds it: integer vertices, texture coordinates
// and triangles, before it is written out as engine tables.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct MeshVertex {
  int32_t x, y, z;
  float u, v;
};

struct MeshData {
  std::string name;  // the table's name in the engine, e.g. "Hull"
  std::vector<MeshVertex> vertices;
  std::vector<std::array<int32_t, 3>> faces;
};

// Appends a vertex and returns its index.
int32_t AddVertex(MeshData* mesh, double x, double y, double z, double u, double v);
void AddFace(MeshData* mesh, int32_t a, int32_t b, int32_t c);

// Renumbers the vertices so that the listed ones come first, in the given
// order; every face follows its vertices.
void MoveVerticesToFront(MeshData* mesh, const std::vector<int32_t>& first);
// Moves the listed faces, given by their vertices in the wanted order, to
// the front of the face list.
void MoveFacesToFront(MeshData* mesh, const std::vector<std::array<int32_t, 3>>& first);

MeshData MakeDome();
MeshData MakeHull();
MeshData MakeSail();
