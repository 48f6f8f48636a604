// Triangle meshes with integer coordinates: the records and the operations
// that build, centre, scale and release them.
#pragma once
#include <cstdint>

struct Vertex3D {
  int32_t modelX, modelY, modelZ;
  int32_t baseX, baseY, baseZ;
  int32_t viewX, viewY, viewZ;
  int32_t screenX, screenY;
  int32_t texU, texV;
};

struct Face3D {
  Vertex3D* vertexA;
  Vertex3D* vertexB;
  Vertex3D* vertexC;
};

struct Object3D {
  int32_t vertexCount;
  int32_t faceCount;
  int32_t posX, posY, posZ;
  Face3D* faces;
  Vertex3D* vertices;
};

// Called when building an object cannot allocate; the program sets it to its
// fatal-error exit. It does not return.
extern void (*Object3DAllocFailure)();
