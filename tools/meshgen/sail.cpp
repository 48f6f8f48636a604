// The sail: a four-cornered lug sail hung from the yard, in raw coordinates
// (x along the boat, z up), thin in y and bellied toward -y. It is a hub and
// four rings of 6, 8, 10 and 12 points, the last one its outline; rings are
// joined in strips, so every point lies on triangles of both neighbours.
#include <array>
#include <cmath>
#include <vector>

#include "tools/meshgen/mesh_data.h"
#include "tools/meshgen/profile.h"

namespace {

struct Point {
  double x, z;
};

constexpr Point kHub = {1273, 398};
// Corners in order round the outline: the peak at the yard's aft end, the
// yard's fore end, the tack and the clew.
constexpr std::array<Point, 4> kCorners = {{{805, 616}, {1696, 590}, {1640, 140}, {960, 120}}};
// Outline points on each edge between corners, corners excluded.
constexpr std::array<int, 4> kEdgePoints = {3, 1, 2, 2};
constexpr std::array<int, 4> kRingSizes = {6, 8, 10, 12};
constexpr double kHubY = -1014;

double EdgeLength(int e) {
  const Point a = kCorners[e], b = kCorners[(e + 1) % 4];
  return std::hypot(b.x - a.x, b.z - a.z);
}

double Perimeter() {
  double total = 0;
  for (int e = 0; e < 4; ++e) total += EdgeLength(e);
  return total;
}

// The outline point at fraction s of the way round from the aft head.
Point OnOutline(double s) {
  double left = s * Perimeter();
  for (int e = 0; e < 4; ++e) {
    const double length = EdgeLength(e);
    if (left <= length || e == 3) {
      const Point a = kCorners[e], b = kCorners[(e + 1) % 4];
      const double t = left / length;
      return {a.x + t * (b.x - a.x), a.z + t * (b.z - a.z)};
    }
    left -= length;
  }
  return kCorners[0];
}

// Fractions round the outline of its 12 points: corners and evenly spaced
// edge points.
std::vector<double> OutlineFractions() {
  std::vector<double> s;
  double start = 0;
  for (int e = 0; e < 4; ++e) {
    for (int k = 0; k <= kEdgePoints[e]; ++k)
      s.push_back((start + EdgeLength(e) * k / (kEdgePoints[e] + 1)) / Perimeter());
    start += EdgeLength(e);
  }
  return s;
}

// The cloth's edge runs from y -879 at the aft head to -920 at the fore
// edge; the belly deepens toward the hub, which is the sail's lowest y.
double EdgeY(double x) { return -879 - 41 * (x - 805) / (1696 - 805); }

double BellyY(double x, double ring) {
  const double depth = EdgeY(kHub.x) - kHubY;
  const double f = ring / 4.0;
  return EdgeY(x) - depth * (1 - f * f);
}

double SailU(double x) {
  return Through({{805, 3.5 / 256}, {kHub.x, 0.520434}, {1696, 250.5 / 256}}, x);
}
double SailV(double z) {
  return Through({{120, 200.5 / 256}, {kHub.z, 0.463049}, {616, 14.5 / 256}}, z);
}

struct Ring {
  std::vector<int32_t> index;
  std::vector<double> s;
};

// Joins two closed rings with one triangle per point of either ring,
// advancing along whichever ring's next point comes first round the sail.
void JoinRings(MeshData* mesh, const Ring& inner, const Ring& outer) {
  const size_t ni = inner.index.size(), no = outer.index.size();
  size_t i = 0, o = 0;
  while (i < ni || o < no) {
    const double nextInner = i + 1 < ni ? inner.s[i + 1] : 1.0 + inner.s[0];
    const double nextOuter = o + 1 < no ? outer.s[o + 1] : 1.0 + outer.s[0];
    const int32_t a = inner.index[i % ni], b = outer.index[o % no];
    if (o == no || (i < ni && nextInner < nextOuter)) {
      AddFace(mesh, a, b, inner.index[(i + 1) % ni]);
      ++i;
    } else {
      AddFace(mesh, a, b, outer.index[(o + 1) % no]);
      ++o;
    }
  }
}

}  // namespace

MeshData MakeSail() {
  MeshData mesh{"Sail", {}, {}};
  mesh.vertices.push_back({static_cast<int32_t>(kHub.x), static_cast<int32_t>(kHubY),
                           static_cast<int32_t>(kHub.z), 0.520434f, 0.463049f});
  std::vector<Ring> rings;
  for (int r = 1; r <= 4; ++r) {
    Ring ring;
    const int n = kRingSizes[r - 1];
    ring.s = r == 4 ? OutlineFractions() : std::vector<double>(n);
    for (int k = 0; k < n; ++k) {
      if (r < 4) ring.s[k] = static_cast<double>(k) / n;
      const Point edge = OnOutline(ring.s[k]);
      const double f = r / 4.0;
      const Point p = {kHub.x + f * (edge.x - kHub.x), kHub.z + f * (edge.z - kHub.z)};
      ring.index.push_back(AddVertex(&mesh, p.x, BellyY(p.x, r), p.z, SailU(p.x), SailV(p.z)));
    }
    rings.push_back(ring);
  }
  const auto& first = rings[0].index;
  for (size_t k = 0; k < first.size(); ++k)
    AddFace(&mesh, 0, first[k], first[(k + 1) % first.size()]);
  for (size_t r = 0; r + 1 < rings.size(); ++r) JoinRings(&mesh, rings[r], rings[r + 1]);
  return mesh;
}
