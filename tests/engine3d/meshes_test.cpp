/*
 * Checks the dome, hull and sail meshes both through the Object3D that BuildObject3D makes from a
 * mesh and directly on the mesh's raw table and uv array. The table holds the vertex count, the
 * face count, three integers per vertex and then three vertex indices per face, and the raw tests
 * work out offsets from that layout by hand. The parameterised tests run once per row of kMeshes,
 * while the dome tests rebuild the expected rings and faces from a rule.
 */
#include "engine3d/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

struct MeshCase {
  const char* name;
  const Mesh* mesh;
  int32_t vertices, faces;
  // Inclusive bounds that the vertices must reach exactly, as built and before any centring. The
  // texture bounds apply to the object's integer texU and texV, not to the mesh's floats.
  int32_t low[3], high[3];
  int32_t texLow[2], texHigh[2];
};

const MeshCase kMeshes[] = {
    {"dome", &DomeMesh, 257, 480, {-101, -100, 0}, {99, 100, 100}, {13, 8}, {244, 247}},
    {"hull", &HullMesh, 270, 456, {568, -1416, -109}, {1969, -381, 756}, {0, 28}, {255, 232}},
    {"sail", &SailMesh, 37, 60, {805, -1014, 120}, {1696, -879, 616}, {3, 14}, {250, 200}},
};

class MeshTest : public ::testing::TestWithParam<MeshCase> {
 protected:
  void SetUp() override { object = BuildObject3D(*GetParam().mesh, 0, 0, 0); }
  void TearDown() override { FreeObject3D(object); }
  // Faces point at their vertices, so subtracting the start of the array recovers the index.
  int32_t Index(const Vertex3D* v) const { return static_cast<int32_t>(v - object->vertices); }
  Object3D* object = nullptr;
};

TEST_P(MeshTest, HasItsCountsAndRawRanges) {
  const MeshCase& c = GetParam();
  ASSERT_EQ(object->vertexCount, c.vertices);
  ASSERT_EQ(object->faceCount, c.faces);
  std::array<int32_t, 5> low{}, high{};
  // Starting from the opposite extremes lets the first vertex replace both bounds.
  low.fill(INT32_MAX);
  high.fill(INT32_MIN);
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    const Vertex3D& v = object->vertices[i];
    // Slots 0 to 2 are the model axes and slots 3 and 4 the texture axes, hence the 3 + k below.
    const std::array<int32_t, 5> values = {v.modelX, v.modelY, v.modelZ, v.texU, v.texV};
    for (size_t k = 0; k < 5; ++k) {
      low[k] = std::min(low[k], values[k]);
      high[k] = std::max(high[k], values[k]);
    }
  }
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(low[k], c.low[k]) << "axis " << k;
    EXPECT_EQ(high[k], c.high[k]) << "axis " << k;
  }
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(low[3 + k], c.texLow[k]) << "texture axis " << k;
    EXPECT_EQ(high[3 + k], c.texHigh[k]) << "texture axis " << k;
  }
}

TEST_P(MeshTest, UsesEveryVertexWithProperDistinctTriangles) {
  std::vector<bool> used(static_cast<size_t>(object->vertexCount), false);
  std::set<std::array<int32_t, 3>> seen;
  for (int32_t f = 0; f < object->faceCount; ++f) {
    const Face3D& face = object->faces[f];
    std::array<int32_t, 3> index = {Index(face.vertexA), Index(face.vertexB), Index(face.vertexC)};
    for (int32_t i : index) {
      // These must stop the test rather than just record a failure, because the index is used to
      // write into the vector next.
      ASSERT_GE(i, 0);
      ASSERT_LT(i, object->vertexCount);
      used[static_cast<size_t>(i)] = true;
    }
    EXPECT_TRUE(index[0] != index[1] && index[1] != index[2] && index[0] != index[2])
        << "face " << f;
    // Sorting makes the comparison ignore corner order: {1, 2, 0} and {2, 1, 0} both become {0, 1,
    // 2}, so the same triangle wound the other way also counts as a repeat.
    std::sort(index.begin(), index.end());
    EXPECT_TRUE(seen.insert(index).second) << "face " << f << " repeats an earlier one";
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
}

TEST_P(MeshTest, TextureCoordinatesLieInTheUnitSquare) {
  const MeshCase& c = GetParam();
  // Two floats per vertex, so the sail's 37 vertices give 74 values; 1.0 itself is excluded.
  for (int32_t i = 0; i < 2 * c.vertices; ++i) {
    EXPECT_GE(c.mesh->uv[i], 0.0f);
    EXPECT_LT(c.mesh->uv[i], 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

struct TellingRows {
  const Mesh* mesh;
  std::array<int32_t, 3> vertex0;
  float u0, v0;
  std::array<std::array<int32_t, 3>, 3> faces;
};

const TellingRows kTellingRows[] = {
    {&HullMesh, {1256, -381, 269}, 0.002827f, 0.524123f, {{{1, 2, 0}, {2, 3, 0}, {4, 5, 0}}}},
    {&SailMesh, {1273, -1014, 398}, 0.520434f, 0.463049f, {{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}}},
};

TEST(BoatMeshes, StartWithTheirTellingRows) {
  for (const TellingRows& rows : kTellingRows) {
    const int32_t* table = rows.mesh->table;
    EXPECT_EQ((std::array<int32_t, 3>{table[2], table[3], table[4]}), rows.vertex0);
    EXPECT_EQ(rows.mesh->uv[0], rows.u0);
    EXPECT_EQ(rows.mesh->uv[1], rows.v0);
    // Skips the two counts and the vertices: for the sail, 2 + 3 * 37 = 113.
    const int32_t* faces = table + 2 + 3 * table[0];
    for (size_t f = 0; f < 3; ++f)
      EXPECT_EQ((std::array<int32_t, 3>{faces[3 * f], faces[3 * f + 1], faces[3 * f + 2]}),
                rows.faces[f]);
  }
}

// The sail stands upright after a quarter turn about x: its faces lie
// nearly in one plane of constant y.
TEST(BoatMeshes, SailIsThinInY) {
  const int32_t* table = SailMesh.table;
  int32_t low = INT32_MAX, high = INT32_MIN, lowX = INT32_MAX, highX = INT32_MIN;
  for (int32_t i = 0; i < table[0]; ++i) {
    low = std::min(low, table[3 + 3 * i]);
    high = std::max(high, table[3 + 3 * i]);
    lowX = std::min(lowX, table[2 + 3 * i]);
    highX = std::max(highX, table[2 + 3 * i]);
  }
  // By the ranges in kMeshes, y spans 135 and x spans 891, whose integer quarter is 222.
  EXPECT_LT(high - low, (highX - lowX) / 4);
}

// Heights of rings 1 to 8, near 100 * cos(ring * 11.25 degrees). They are listed because neither
// rounding nor truncating gives them all: 70.7 became 71, but 55.6 became 55.
constexpr int32_t kRingZ[8] = {98, 92, 83, 71, 55, 38, 19, 0};

// Vertex 0 is the apex and rings count from 1. The modulo closes a ring, so RingVertex(1, 32) is 1
// again, while RingVertex(8, 31) is 256, the last vertex.
int32_t RingVertex(int ring, int j) { return 1 + 32 * (ring - 1) + j % 32; }

TEST(DomeMesh, FollowsTheRingRule) {
  const int32_t* table = DomeMesh.table;
  const int32_t* v = table + 2;
  EXPECT_EQ((std::array<int32_t, 3>{v[0], v[1], v[2]}), (std::array<int32_t, 3>{0, 0, 100}));
  // Each row is a vertex index followed by its x, y and z.
  const std::array<std::array<int32_t, 4>, 3> examples = {
      {{1, 18, 0, 98}, {9, 0, 19, 98}, {33, 37, 0, 92}}};
  for (const auto& e : examples)
    EXPECT_EQ((std::array<int32_t, 3>{v[3 * e[0]], v[3 * e[0] + 1], v[3 * e[0] + 2]}),
              (std::array<int32_t, 3>{e[1], e[2], e[3]}))
        << "vertex " << e[0];
  for (int ring = 1; ring <= 8; ++ring) {
    const double radius = 100 * std::sin(ring * 11.25 * std::numbers::pi / 180);
    for (int j = 0; j < 32; ++j) {
      const int32_t* p = v + 3 * RingVertex(ring, j);
      EXPECT_EQ(p[2], kRingZ[ring - 1]);
      // The rings are centred on x = -1, so 1 is added before measuring; vertex 1 at x = 18 gives
      // 19 against a radius of 19.5.
      EXPECT_NEAR(std::hypot(p[0] + 1.0, p[1]), radius, 1.5) << ring << "," << j;
      const double angle = std::atan2(p[1], p[0] + 1.0) * 180 / std::numbers::pi;
      // atan2 turns negative past half a circle; remainder folds that away, so at j = 24, -90
      // against 270 counts as 0. The tolerance is wide because one unit on the smallest ring is
      // already about 3 degrees.
      EXPECT_NEAR(std::remainder(angle - 11.25 * j, 360.0), 0.0, 5.0) << ring << "," << j;
    }
  }
}

TEST(DomeMesh, ListsTheFanThenTheRingsInOrder) {
  const int32_t* faces = DomeMesh.table + 2 + 3 * 257;
  std::vector<std::array<int32_t, 3>> expected;
  // 32 fan triangles round the apex, then seven bands of 32 quads at two triangles each: 32 + 448
  // = 480.
  for (int j = 0; j < 32; ++j) expected.push_back({0, RingVertex(1, j), RingVertex(1, j + 1)});
  for (int k = 1; k < 8; ++k) {
    for (int j = 0; j < 32; ++j) {
      // Both triangles share the diagonal from (k, j) to (k + 1, j + 1); the first quad gives {1,
      // 33, 34} and {1, 34, 2}.
      expected.push_back({RingVertex(k, j), RingVertex(k + 1, j), RingVertex(k + 1, j + 1)});
      expected.push_back({RingVertex(k, j), RingVertex(k + 1, j + 1), RingVertex(k, j + 1)});
    }
  }
  ASSERT_EQ(expected.size(), 480u);
  for (size_t f = 0; f < expected.size(); ++f)
    ASSERT_EQ((std::array<int32_t, 3>{faces[3 * f], faces[3 * f + 1], faces[3 * f + 2]}),
              expected[f])
        << f;
}

// A projection from above: u and v follow x and y.
TEST(DomeMesh, TextureIsProjectedFromAbove) {
  const int32_t* v = DomeMesh.table + 2;
  for (int32_t i = 0; i < 257; ++i) {
    // The tolerance is worth about one model unit at this slope.
    EXPECT_NEAR(DomeMesh.uv[2 * i], 0.509 + 0.004533 * v[3 * i], 0.0045) << i;
    EXPECT_NEAR(DomeMesh.uv[2 * i + 1], 0.4997 + 0.004686 * v[3 * i + 1], 0.0045) << i;
  }
}

TEST(DomeMesh, CentresToTheDocumentedRanges) {
  Object3D* dome = BuildObject3D(DomeMesh, 0, 0, 0);
  ASSERT_EQ(dome->faces[0].vertexB, &dome->vertices[1]);
  CentreObject3D(dome);
  int32_t low[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, high[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (int32_t i = 0; i < dome->vertexCount; ++i) {
    const int32_t values[3] = {dome->vertices[i].modelX, dome->vertices[i].modelY,
                               dome->vertices[i].modelZ};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], values[k]);
      high[k] = std::max(high[k], values[k]);
    }
  }
  // The raw x range of -101 to 99 moves by 1 and the raw z range of 0 to 100 by -50, while y is
  // already centred.
  EXPECT_EQ(low[0], -100);
  EXPECT_EQ(high[0], 100);
  EXPECT_EQ(low[1], -100);
  EXPECT_EQ(high[1], 100);
  EXPECT_EQ(low[2], -50);
  EXPECT_EQ(high[2], 50);
  FreeObject3D(dome);
}

}  // namespace
