// The dome: a pole and eight rings of 32 vertices over the z = 0 plane,
// textured by a projection from above.
#include <cmath>
#include <numbers>

#include "tools/meshgen/mesh_data.h"

namespace {

constexpr int kRings = 8;
constexpr int kPerRing = 32;
// Ring heights, nearest to the pole first.
constexpr int kRingZ[kRings] = {98, 92, 83, 71, 55, 38, 19, 0};

// A projection from above, fitted so that the disc covers texels 13..244
// across and 8..247 down.
double DomeU(int32_t x) { return 0.50821 + 0.00451 * x; }
double DomeV(int32_t y) { return 0.5 + 0.004668 * y; }

int32_t RingVertex(int ring, int j) { return 1 + kPerRing * (ring - 1) + j % kPerRing; }

}  // namespace

MeshData MakeDome() {
  MeshData mesh{"Dome", {}, {}};
  AddVertex(&mesh, 0, 0, 100, DomeU(0), DomeV(0));
  const double step = 11.25 * std::numbers::pi / 180.0;
  for (int ring = 1; ring <= kRings; ++ring) {
    const double radius = 100.0 * std::sin(ring * step);
    for (int j = 0; j < kPerRing; ++j) {
      // The x of each vertex sits one unit toward -x, truncated, which makes
      // the raw x range -101..99.
      const auto x = static_cast<int32_t>(std::trunc(radius * std::cos(j * step) - 1.0));
      const auto y = static_cast<int32_t>(std::trunc(radius * std::sin(j * step)));
      mesh.vertices.push_back(
          {x, y, kRingZ[ring - 1], static_cast<float>(DomeU(x)), static_cast<float>(DomeV(y))});
    }
  }
  for (int j = 0; j < kPerRing; ++j) AddFace(&mesh, 0, RingVertex(1, j), RingVertex(1, j + 1));
  for (int ring = 1; ring < kRings; ++ring) {
    for (int j = 0; j < kPerRing; ++j) {
      AddFace(&mesh, RingVertex(ring, j), RingVertex(ring + 1, j), RingVertex(ring + 1, j + 1));
      AddFace(&mesh, RingVertex(ring, j), RingVertex(ring + 1, j + 1), RingVertex(ring, j + 1));
    }
  }
  return mesh;
}
