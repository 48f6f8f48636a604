/*
 * Appends vertices and faces to a mesh and reorders them once it is built. Faces hold vertex
 * indices, so moving vertices rewrites every face. Faces to be moved are looked up by the
 * numbering in force at that moment, so their list must use the new numbers if vertices were moved
 * before.
 */
#include "tools/meshgen/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int32_t AddVertex(MeshData* mesh, double x, double y, double z, double u, double v) {
  // lround takes halves away from zero, so -898.5 is stored as -899.
  mesh->vertices.push_back(
      {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)),
       static_cast<int32_t>(std::lround(z)), static_cast<float>(u), static_cast<float>(v)});
  return static_cast<int32_t>(mesh->vertices.size() - 1);
}

void AddFace(MeshData* mesh, int32_t a, int32_t b, int32_t c) { mesh->faces.push_back({a, b, c}); }

void MoveVerticesToFront(MeshData* mesh, const std::vector<int32_t>& first) {
  const size_t count = mesh->vertices.size();
  // `order` holds old indices by new place and `newIndex` is its inverse: moving {2, 0} first
  // among four gives {2, 0, 1, 3} and {1, 2, 0, 3}. The listed indices must be distinct and in
  // range.
  std::vector<int32_t> order = first;
  std::vector<bool> taken(count, false);
  for (int32_t index : first) taken[static_cast<size_t>(index)] = true;
  for (size_t i = 0; i < count; ++i)
    if (!taken[i]) order.push_back(static_cast<int32_t>(i));
  std::vector<int32_t> newIndex(count);
  std::vector<MeshVertex> vertices(count);
  for (size_t i = 0; i < count; ++i) {
    newIndex[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
    vertices[i] = mesh->vertices[static_cast<size_t>(order[i])];
  }
  mesh->vertices = vertices;
  for (auto& face : mesh->faces)
    for (int32_t& index : face) index = newIndex[static_cast<size_t>(index)];
}

namespace {

bool SameTriangle(const std::array<int32_t, 3>& a, const std::array<int32_t, 3>& b) {
  auto sa = a, sb = b;
  std::sort(sa.begin(), sa.end());
  std::sort(sb.begin(), sb.end());
  return sa == sb;
}

}  // namespace

void MoveFacesToFront(MeshData* mesh, const std::vector<std::array<int32_t, 3>>& first) {
  std::vector<std::array<int32_t, 3>> rest;
  for (const auto& face : mesh->faces) {
    bool listed = std::any_of(first.begin(), first.end(),
                              [&](const auto& wanted) { return SameTriangle(face, wanted); });
    if (!listed) rest.push_back(face);
  }
  if (rest.size() + first.size() != mesh->faces.size()) {
    std::fprintf(stderr, "meshgen: %s lacks a face to move to the front\n", mesh->name.c_str());
    std::exit(1);
  }
  // The caller's corner order replaces the stored one, which may wind the other way.
  mesh->faces = first;
  mesh->faces.insert(mesh->faces.end(), rest.begin(), rest.end());
}
