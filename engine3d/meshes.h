// The meshes compiled into the program, each a mesh table with its texture
// coordinates.
#pragma once
#include "engine3d/object3d.h"

struct Mesh {
  MeshTable table;
  UvTable uv;
};

// A hemisphere of radius 100 about the z axis, open at z = 0: 257 vertices,
// 480 faces.
extern const Mesh DomeMesh;
// A sailing boat's hull (270 vertices, 456 faces) and its sail (37, 60), in
// raw coordinates, not centred.
extern const Mesh HullMesh;
extern const Mesh SailMesh;

inline Object3D* BuildObject3D(const Mesh& mesh, int32_t posX, int32_t posY, int32_t posZ) {
  return BuildObject3D(mesh.table, mesh.uv, posX, posY, posZ);
}
