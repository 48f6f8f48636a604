// The hull: a beamy wooden boat seen in raw coordinates with the stern at
// x 568, the bow at x 1969, the centreline at y -898.5 and z up. It is one
// skin from gunwale over the keel to gunwale, closed at the stern by a
// raked transom and at the top by a crowned deck, with a tapered mast and
// the yard that carries the sail.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/meshgen/mesh_data.h"
#include "tools/meshgen/profile.h"

namespace {

constexpr double kCentreY = -898.5;
constexpr double kMaxHalfBeam = 517.5;
constexpr double kWidestX = 1256;  // also the station of vertex 0
constexpr int kStations = 13;      // body stations; the stem follows as the 14th
constexpr int kWidestStation = 7;
constexpr int kGirth = 13;     // points from gunwale to gunwale over the keel
constexpr int kHalfGirth = 7;  // gunwale to keel bottom, both included
// Station positions; station 0 is the transom, whose points lean forward as
// they rise.
constexpr double kStationX[kStations] = {568,  660,  760,  860,  960,  1060, 1160,
                                         1256, 1390, 1520, 1640, 1750, 1850};
constexpr double kTransomRake = 0.18;
constexpr double kGunwaleU = 0.002827;
constexpr double kLastU = 255.5 / 256;

// Aft of the widest station the waterlines close in as fast as forward of
// it, to a narrow transom: where the first scene stops the boat, its far
// quarter would otherwise stay in the picture's right edge.
double HalfBeam(double x) {
  if (x <= kWidestX) {
    const double d = (kWidestX - x) / 720.0;
    return kMaxHalfBeam * (1 - d * d);
  }
  const double d = (x - kWidestX) / 660.0;
  return kMaxHalfBeam * (1 - d * d);
}

double SheerZ(double x) {
  const double d = x - kWidestX;
  return 269 + (d > 0 ? 0.00018 : 0.00007) * d * d;
}

double BottomZ(double x) {
  return Through({{568, 30}, {900, -20}, {1256, -35}, {1600, -35}, {1850, -20}}, x);
}

double KeelZ(double x) {
  return Through({{568, 20}, {760, -90}, {1000, -100}, {1640, -102}, {1850, -109}}, x);
}

// The bow's stem, nearly plumb: its foot is the foremost point of the hull.
double StemX(double z) {
  return Through({{-100, 1969}, {0, 1966}, {100, 1955}, {200, 1943}, {380, 1918}}, z);
}

// Texture rows run from the stern (row 28) to the bow (row 232), with the
// widest station on row 134.
double AlongV(double x) {
  return Through({{568, 28.5 / 256}, {kWidestX, 0.524123}, {1969, 232.5 / 256}}, x);
}

double GirthU(int j) { return kGunwaleU + (kLastU - kGunwaleU) * j / (kGirth - 1); }

struct Section {
  double y[kHalfGirth];  // offset from the centreline, +y side
  double z[kHalfGirth];
};

// Gunwale down the round bilge to the keel's root, then the keel's foot.
Section MakeSection(double halfBeam, double sheer, double bottom, double keel) {
  Section s{};
  for (int j = 0; j < kHalfGirth - 2; ++j) {
    const double phi = j / 4.6 * std::numbers::pi / 2;
    s.y[j] = halfBeam * std::pow(std::cos(phi), 0.8);
    s.z[j] = sheer - (sheer - bottom) * std::sin(phi);
  }
  s.y[kHalfGirth - 2] = 20;
  s.z[kHalfGirth - 2] = bottom;
  s.y[kHalfGirth - 1] = 0;
  s.z[kHalfGirth - 1] = keel;
  return s;
}

struct HullParts {
  int32_t skin[kStations][kGirth];
  int32_t stem[kHalfGirth];
};

int32_t SkinAt(const HullParts& parts, int station, int j) {
  if (station < kStations) return parts.skin[station][j];
  return parts.stem[std::min(j, kGirth - 1 - j)];
}

void AddSkinVertices(MeshData* mesh, HullParts* parts) {
  for (int i = 0; i < kStations; ++i) {
    const double x = i == 0 ? 590 : kStationX[i];
    const Section s =
        MakeSection(HalfBeam(x), SheerZ(x), BottomZ(kStationX[i]), KeelZ(kStationX[i]));
    for (int j = 0; j < kGirth; ++j) {
      const int h = std::min(j, kGirth - 1 - j);
      const double side = j < kHalfGirth - 1 ? 1 : -1;
      const double z = s.z[h];
      const double px = i == 0 ? kStationX[0] + (z - s.z[kHalfGirth - 1]) * kTransomRake : x;
      parts->skin[i][j] = AddVertex(mesh, px, kCentreY + side * s.y[h], z, GirthU(j), AlongV(px));
    }
  }
  const Section s = MakeSection(0, 380, 0, -100);
  for (int h = 0; h < kHalfGirth; ++h) {
    const double x = StemX(s.z[h]);
    parts->stem[h] = AddVertex(mesh, x, kCentreY, s.z[h], GirthU(h), AlongV(x));
  }
}

// Quads between stations, split so that the +y and -y sides mirror each
// other and the two halves of the keel never share a triangle at the stem.
void AddSkinFaces(MeshData* mesh, const HullParts& parts) {
  for (int i = 0; i < kStations; ++i) {
    for (int j = 0; j < kGirth - 1; ++j) {
      const int32_t a = SkinAt(parts, i, j), b = SkinAt(parts, i + 1, j);
      const int32_t c = SkinAt(parts, i + 1, j + 1), d = SkinAt(parts, i, j + 1);
      const bool acDiagonal = j < kHalfGirth - 1 ? (i + j) % 2 == 1 : (i + kGirth - 2 - j) % 2 == 0;
      if (acDiagonal) {
        AddFace(mesh, a, b, c);
        AddFace(mesh, a, c, d);
      } else {
        AddFace(mesh, a, b, d);
        AddFace(mesh, b, c, d);
      }
    }
  }
}

// A fan from the transom's centre over the stern section.
void AddTransom(MeshData* mesh, const HullParts& parts) {
  const MeshVertex& top = mesh->vertices[static_cast<size_t>(parts.skin[0][0])];
  const MeshVertex& foot = mesh->vertices[static_cast<size_t>(parts.skin[0][kHalfGirth - 1])];
  const double z = (top.z + foot.z) / 2.0;
  const int32_t centre =
      AddVertex(mesh, kStationX[0] + (z - foot.z) * kTransomRake, kCentreY, z, 0.5, 40.5 / 256);
  for (int j = 0; j < kGirth; ++j)
    AddFace(mesh, centre, parts.skin[0][j], parts.skin[0][(j + 1) % kGirth]);
}

// The deck: four rows from gunwale to gunwale, crowned in the middle, with
// its own texture coordinates projected from above.
void AddDeck(MeshData* mesh, const HullParts& parts) {
  constexpr int kRows = 4;
  constexpr double kRowOffset[kRows] = {1, 1.0 / 3, -1.0 / 3, -1};
  int32_t rows[kStations][kRows];
  for (int i = 0; i < kStations; ++i) {
    const MeshVertex& gunwale = mesh->vertices[static_cast<size_t>(parts.skin[i][0])];
    const double halfBeam = gunwale.y - kCentreY;
    for (int r = 0; r < kRows; ++r) {
      const double offset = kRowOffset[r];
      const double crown = i == 0 ? 0 : 12 * (1 - offset * offset);
      const double y = kCentreY + offset * halfBeam;
      const double u = 0.02 + 0.96 * (y - (kCentreY - kMaxHalfBeam)) / (2 * kMaxHalfBeam);
      rows[i][r] = AddVertex(mesh, gunwale.x, y, gunwale.z + crown, u, AlongV(gunwale.x));
    }
  }
  const MeshVertex& head = mesh->vertices[static_cast<size_t>(parts.stem[0])];
  const int32_t bow = AddVertex(mesh, head.x, head.y, head.z, 0.5, AlongV(head.x));
  for (int i = 0; i + 1 < kStations; ++i) {
    for (int r = 0; r + 1 < kRows; ++r) {
      AddFace(mesh, rows[i][r], rows[i + 1][r], rows[i + 1][r + 1]);
      AddFace(mesh, rows[i][r], rows[i + 1][r + 1], rows[i][r + 1]);
    }
  }
  for (int r = 0; r + 1 < kRows; ++r)
    AddFace(mesh, rows[kStations - 1][r], bow, rows[kStations - 1][r + 1]);
}

// A tube of rings; each ring's points go round the axis. The texture column
// folds back halfway round, so no face spans the whole texture.
struct Tube {
  int sides;
  std::vector<std::vector<int32_t>> rings;
};

void AddTubeFaces(MeshData* mesh, const Tube& tube) {
  for (size_t r = 0; r + 1 < tube.rings.size(); ++r) {
    for (int k = 0; k < tube.sides; ++k) {
      const int next = (k + 1) % tube.sides;
      AddFace(mesh, tube.rings[r][k], tube.rings[r + 1][k], tube.rings[r + 1][next]);
      AddFace(mesh, tube.rings[r][k], tube.rings[r + 1][next], tube.rings[r][next]);
    }
  }
}

double FoldedU(int k, int sides, double low, double high) {
  const int half = sides / 2;
  const int step = k <= half ? k : sides - k;
  return low + (high - low) * step / half;
}

void AddMast(MeshData* mesh) {
  constexpr int kSides = 8;
  constexpr double kX = 1300;
  const double levels[][2] = {{272, 22}, {616, 16}, {756, 10}};  // z, radius
  Tube tube{kSides, {}};
  for (const auto& level : levels) {
    std::vector<int32_t> ring;
    for (int k = 0; k < kSides; ++k) {
      const double a = 2 * std::numbers::pi * k / kSides;
      const double v = 60.5 / 256 + (level[0] - 272) / (756 - 272) * (150.0 / 256);
      ring.push_back(AddVertex(mesh, kX + level[1] * std::cos(a), kCentreY + level[1] * std::sin(a),
                               level[0], FoldedU(k, kSides, 0.40, 0.60), v));
    }
    tube.rings.push_back(ring);
  }
  AddTubeFaces(mesh, tube);
}

// The yard lies along the sail's head, a little in front of the mast.
void AddYard(MeshData* mesh) {
  constexpr int kSides = 4;
  const double stations[] = {790, 1090, 1400, 1710};
  Tube tube{kSides, {}};
  for (double x : stations) {
    const double z = 616 + (x - 805) / (1696 - 805) * (590 - 616) + 10;
    std::vector<int32_t> ring;
    for (int k = 0; k < kSides; ++k) {
      const double a = 2 * std::numbers::pi * k / kSides;
      ring.push_back(AddVertex(mesh, x, -930 + 9 * std::cos(a), z + 9 * std::sin(a),
                               FoldedU(k, kSides, 0.30, 0.40), AlongV(x)));
    }
    tube.rings.push_back(ring);
  }
  AddTubeFaces(mesh, tube);
}

}  // namespace

MeshData MakeHull() {
  MeshData mesh{"Hull", {}, {}};
  HullParts parts{};
  AddSkinVertices(&mesh, &parts);
  AddSkinFaces(&mesh, parts);
  AddTransom(&mesh, parts);
  AddDeck(&mesh, parts);
  AddMast(&mesh);
  AddYard(&mesh);
  // Vertex 0 is the widest point of the far gunwale; the first faces are
  // the skin triangles around it.
  const int w = kWidestStation;
  MoveVerticesToFront(&mesh, {parts.skin[w][0], parts.skin[w + 1][0], parts.skin[w + 1][1],
                              parts.skin[w][1], parts.skin[w - 1][1], parts.skin[w - 1][0]});
  MoveFacesToFront(&mesh, {{1, 2, 0}, {2, 3, 0}, {4, 5, 0}});
  return mesh;
}
