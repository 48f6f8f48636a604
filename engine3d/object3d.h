// Triangle meshes with integer coordinates: the records, the embedded table
// formats, and the operations that build, centre, scale and release them.
#pragma once
#include <cstdint>

// Coordinates are whole units of the scene's space: y up, z towards the eye,
// which sits at z = 256 looking down -z; a unit at depth 0 projects to one pixel.
struct Vertex3D {
  int32_t modelX, modelY, modelZ;  // units, about the object's own origin
  int32_t baseX, baseY, baseZ;     // units: the pose the waves displace
  int32_t viewX, viewY, viewZ;     // units, turned; viewZ includes posZ once projected
  int32_t screenX, screenY;        // frame pixels, (320, 150) the centre, y down
  int32_t texU, texV;              // texels of a 256 x 256 texture, 0..255
};

struct Face3D {
  Vertex3D* vertexA;
  Vertex3D* vertexB;
  Vertex3D* vertexC;
};

struct Object3D {
  int32_t vertexCount;
  int32_t faceCount;
  int32_t posX, posY, posZ;  // units: where the model's origin is placed in the scene
  Face3D* faces;
  Vertex3D* vertices;
};

// A mesh table: vertex count N, face count F, N (x, y, z) triples, then F
// triples of vertex indices in 0..N-1.
using MeshTable = const int32_t*;
// N (u, v) pairs in [0, 1), one per vertex of the matching mesh table.
using UvTable = const float*;

// Called when building an object cannot allocate; the program sets it to its
// fatal-error exit. It does not return.
extern void (*Object3DAllocFailure)();

// A new object from a mesh and its texture coordinates, placed at
// (posX, posY, posZ); the caller owns it and releases it with FreeObject3D.
Object3D* BuildObject3D(MeshTable mesh, UvTable uv, int32_t posX, int32_t posY, int32_t posZ);
// Shifts the model coordinates so that each axis's range is centred on 0.
void CentreObject3D(Object3D* object);
// Multiplies the model coordinates by the three factors, truncating.
void ScaleObject3D(Object3D* object, float sx, float sy, float sz);
// Releases the vertices, the faces and the record.
void FreeObject3D(Object3D* object);
