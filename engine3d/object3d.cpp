/*
 * Builds triangle objects from flat integer tables and edits their model coordinates in place.
 * BuildObject3D makes three heap blocks, the record, the faces and the vertices, and the faces
 * point into the vertex block. Centring and scaling change only the model coordinates, so the view
 * coordinates keep the values set at building until something else updates them.
 */
#include "engine3d/object3d.h"

#include <cstddef>
#include <cstdlib>

#include "engine3d/real.h"

namespace {

void AbortOnAllocFailure() { std::abort(); }

void* AllocateOrFail(size_t bytes) {
  // malloc may return null for zero bytes, so at least one is requested and null can only mean
  // failure.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) Object3DAllocFailure();
  return block;
}

// The midpoint truncates toward zero, as signed division does: -101..100
// stays put instead of moving by one.
void CentreAxis(Object3D* object, int32_t Vertex3D::*axis) {
  Vertex3D* vertices = object->vertices;
  // The range starts from a real vertex, so the object must have at least one.
  int32_t low = vertices[0].*axis;
  int32_t high = low;
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    int32_t value = vertices[i].*axis;
    if (value < low) low = value;
    if (value > high) high = value;
  }
  // The sum is taken in 64 bits so that two large coordinates cannot overflow. The hull's x range
  // 1256..1300 has its middle at 1278 and becomes -22..22.
  const auto middle = static_cast<int32_t>((int64_t{low} + high) / 2);
  for (int32_t i = 0; i < object->vertexCount; ++i) vertices[i].*axis -= middle;
}

}  // namespace

void (*Object3DAllocFailure)() = AbortOnAllocFailure;

Object3D* BuildObject3D(MeshTable mesh, UvTable uv, int32_t posX, int32_t posY, int32_t posZ) {
  auto* object = static_cast<Object3D*>(AllocateOrFail(sizeof(Object3D)));
  const int32_t vertexCount = mesh[0];
  const int32_t faceCount = mesh[1];
  *object = Object3D{vertexCount, faceCount, posX, posY, posZ, nullptr, nullptr};
  object->faces =
      static_cast<Face3D*>(AllocateOrFail(sizeof(Face3D) * static_cast<size_t>(faceCount)));
  object->vertices =
      static_cast<Vertex3D*>(AllocateOrFail(sizeof(Vertex3D) * static_cast<size_t>(vertexCount)));
  const int32_t* triple = mesh + 2;
  for (int32_t i = 0; i < vertexCount; ++i, triple += 3) {
    Vertex3D& vertex = object->vertices[i];
    // Clears the fields the table does not supply, such as the base and screen coordinates, as
    // malloc leaves them undefined.
    vertex = Vertex3D{};
    vertex.modelX = vertex.viewX = triple[0];
    vertex.modelY = vertex.viewY = triple[1];
    vertex.modelZ = vertex.viewZ = triple[2];
    // Texture coordinates become texels: 0.5 gives 128.
    vertex.texU = TruncToInt32(static_cast<double>(uv[2 * i]) * 256.0);
    vertex.texV = TruncToInt32(static_cast<double>(uv[2 * i + 1]) * 256.0);
  }
  // The pointer now stands just past the vertices, where the index triples begin. Faces store
  // addresses, so the vertex block must not be moved afterwards.
  for (int32_t f = 0; f < faceCount; ++f, triple += 3) {
    object->faces[f] = Face3D{object->vertices + triple[0], object->vertices + triple[1],
                              object->vertices + triple[2]};
  }
  return object;
}

void CentreObject3D(Object3D* object) {
  CentreAxis(object, &Vertex3D::modelX);
  CentreAxis(object, &Vertex3D::modelY);
  CentreAxis(object, &Vertex3D::modelZ);
}

void ScaleObject3D(Object3D* object, float sx, float sy, float sz) {
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& vertex = object->vertices[i];
    // The product is formed in double, which holds each int32_t exactly. Truncation goes toward
    // zero, so -3 scaled by 0.5 becomes -1, and repeated scaling adds up the loss.
    vertex.modelX = TruncToInt32(vertex.modelX * static_cast<double>(sx));
    vertex.modelY = TruncToInt32(vertex.modelY * static_cast<double>(sy));
    vertex.modelZ = TruncToInt32(vertex.modelZ * static_cast<double>(sz));
  }
}

void FreeObject3D(Object3D* object) {
  std::free(object->vertices);
  std::free(object->faces);
  // The record goes last because it holds the pointers to the other two blocks.
  std::free(object);
}
