/*
 * Builds objects from small hand-made tables and compares their fields with worked figures for
 * building, centring and scaling. A table holds the vertex count, the face count, three
 * coordinates per vertex and three vertex indices per face; a separate array holds two texture
 * coordinates per vertex. MeshOf writes that layout, and Build turns it into an object at position
 * 0, which the test must release with FreeObject3D. The last test instead makes the allocation
 * fail in a child process and looks for the hook's exit code.
 */
#include "engine3d/object3d.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

// Building from an impossible table must reach the failure hook rather than
// crash; under AddressSanitizer the huge request must come back as null.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// A mesh of the given points, one face per three points, with u, v pairs.
struct SmallMesh {
  std::vector<int32_t> table;
  std::vector<float> uv;
};

// Twelve numbers make four points and one face (0, 1, 2), leaving point 3 in no face; six numbers
// make two points and no face.
SmallMesh MeshOf(const std::vector<int32_t>& xyz, const std::vector<float>& uv = {}) {
  const auto count = static_cast<int32_t>(xyz.size() / 3);
  SmallMesh mesh{{count, count / 3}, uv};
  mesh.table.insert(mesh.table.end(), xyz.begin(), xyz.end());
  for (int32_t i = 0; i < count - count % 3; ++i) mesh.table.push_back(i);
  // Padding keeps the pairs already given and fills only the missing ones.
  mesh.uv.resize(static_cast<size_t>(2 * count), 0.5f);
  return mesh;
}

// The mesh may be a temporary, as in the centring and scaling tests, so the object must not point
// into its arrays afterwards.
Object3D* Build(const SmallMesh& mesh) {
  return BuildObject3D(mesh.table.data(), mesh.uv.data(), 0, 0, 0);
}

TEST(BuildObject3D, CopiesCountsPositionsCoordinatesAndFaces) {
  // Reads as 4 vertices, 2 faces, four coordinate triples, then the faces 3, 1, 0 and 2, 3, 2.
  const SmallMesh mesh = {{4, 2, 1, 2, 3, -4, -5, -6, 7, 8, 9, 10, 11, 12, 3, 1, 0, 2, 3, 2},
                          {0.25f, 0.5f, 0, 0, 0.75f, 0.125f, 0.5f, 0.5f}};
  Object3D* object = BuildObject3D(mesh.table.data(), mesh.uv.data(), 5, -6, -500);
  ASSERT_EQ(object->vertexCount, 4);
  ASSERT_EQ(object->faceCount, 2);
  EXPECT_EQ(object->posX, 5);
  EXPECT_EQ(object->posY, -6);
  EXPECT_EQ(object->posZ, -500);
  const Vertex3D& v = object->vertices[1];
  EXPECT_EQ(v.modelX, -4);
  EXPECT_EQ(v.modelY, -5);
  EXPECT_EQ(v.modelZ, -6);
  // The view starts as a copy of the model, so an object can be projected without being rotated
  // first.
  EXPECT_EQ(v.viewX, -4);
  EXPECT_EQ(v.viewY, -5);
  EXPECT_EQ(v.viewZ, -6);
  EXPECT_EQ(object->vertices[0].texU, 64);
  EXPECT_EQ(object->vertices[0].texV, 128);
  EXPECT_EQ(object->vertices[2].texU, 192);
  EXPECT_EQ(object->vertices[2].texV, 32);
  const Face3D& face = object->faces[0];
  // Table indices become pointers into the object's own vertex array, in table order.
  EXPECT_EQ(face.vertexA, &object->vertices[3]);
  EXPECT_EQ(face.vertexB, &object->vertices[1]);
  EXPECT_EQ(face.vertexC, &object->vertices[0]);
  EXPECT_EQ(object->faces[1].vertexC, &object->vertices[2]);
  FreeObject3D(object);
}

struct TexelCase {
  float coordinate;
  int32_t texel;
};

// Texel = coordinate x 256, truncated: 0.0039 x 256 is 0.998.
const TexelCase kTexels[] = {{0.999f, 255}, {0.0039f, 0}, {0.0f, 0}, {0.5f, 128}, {0.00390625f, 1}};

TEST(BuildObject3D, TexelsTruncateTheScaledCoordinates) {
  for (const TexelCase& c : kTexels) {
    SmallMesh mesh = MeshOf({0, 0, 0, 1, 0, 0, 0, 1, 0});
    // The value is u of vertex 0 and v of vertex 1, so both directions are checked.
    mesh.uv = {c.coordinate, 0.25f, 0.1f, c.coordinate, 0, 0};
    Object3D* object = Build(mesh);
    EXPECT_EQ(object->vertices[0].texU, c.texel) << c.coordinate;
    EXPECT_EQ(object->vertices[1].texV, c.texel) << c.coordinate;
    FreeObject3D(object);
  }
}

// The midpoint of the lowest and highest value, truncated toward zero, is subtracted: 0 and 101
// give 50, hence -50 and 51; -101 and 100 give 0, so nothing moves.
struct CentreCase {
  const char* name;
  std::vector<int32_t> values;  // one axis, one value per vertex
  std::vector<int32_t> centred;
};

const CentreCase kCentres[] = {
    {"odd sum truncates toward zero", {-101, 99, 0}, {-100, 100, 1}},
    {"odd negative sum keeps midpoint 0", {-101, 100, 3}, {-101, 100, 3}},
    {"positive odd sum", {0, 101}, {-50, 51}},
    {"all equal", {7, 7, 7}, {0, 0, 0}},
    {"single vertex", {-42}, {0}},
    {"dome height", {0, 100, 50}, {-50, 50, 0}},
};

class CentreTest : public ::testing::TestWithParam<CentreCase> {};

// Each axis is centred on its own, and only the model coordinates move.
TEST_P(CentreTest, EachAxisCentresOnZero) {
  const CentreCase& c = GetParam();
  std::vector<int32_t> xyz;
  for (size_t i = 0; i < c.values.size(); ++i)
    xyz.insert(xyz.end(), {c.values[i], 5, -c.values[i]});
  Object3D* object = Build(MeshOf(xyz));
  CentreObject3D(object);
  for (size_t i = 0; i < c.values.size(); ++i) {
    const Vertex3D& v = object->vertices[i];
    EXPECT_EQ(v.modelX, c.centred[i]);
    EXPECT_EQ(v.modelY, 0);
    EXPECT_EQ(v.modelZ, -c.centred[i]) << "the mirrored axis centres the same way";
    EXPECT_EQ(v.viewX, c.values[i]);
    EXPECT_EQ(v.viewY, 5);
  }
  FreeObject3D(object);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CentreTest, ::testing::ValuesIn(kCentres),
                         [](const auto& info) { return CaseName(info.param.name); });

struct ScaleCase {
  int32_t value;
  float factor;
  int32_t scaled;
};

// Products of the integer and the single-precision factor, truncated: 3.4 as
// a single is slightly above 3.4, 0.2 slightly above 0.2.
const ScaleCase kScales[] = {
    {5, 3.4f, 17},  {-5, 3.4f, -17},  {1, 0.2f, 0}, {-7, 0.2f, -1},    {10, 0.1f, 1},
    {-3, 2.4f, -7}, {100, 2.4f, 240}, {0, 3.4f, 0}, {1969, 0.2f, 393}, {-1416, 0.2f, -283}};

TEST(ScaleObject3D, ProductsTruncateTowardZero) {
  for (const ScaleCase& c : kScales) {
    Object3D* object = Build(MeshOf({c.value, c.value, c.value}));
    // A factor of 1 must leave y alone, while the negated factor must mirror x exactly, which
    // rounding down would not do.
    ScaleObject3D(object, c.factor, 1.0f, -c.factor);
    const Vertex3D& v = object->vertices[0];
    EXPECT_EQ(v.modelX, c.scaled) << c.value << " x " << c.factor;
    EXPECT_EQ(v.modelY, c.value);
    EXPECT_EQ(v.modelZ, -c.scaled);
    EXPECT_EQ(v.viewX, c.value) << "view coordinates stay";
    FreeObject3D(object);
  }
}

TEST(ScaleObject3D, ProductsBeyondTheRangeSaturate) {
  // Converting an out-of-range float to an integer is undefined in C++, so the products must be
  // clamped before the conversion.
  Object3D* object = Build(MeshOf({INT32_MAX, INT32_MIN, 1}));
  ScaleObject3D(object, 3.4f, 3.4f, 1e30f);
  EXPECT_EQ(object->vertices[0].modelX, INT32_MAX);
  EXPECT_EQ(object->vertices[0].modelY, INT32_MIN);
  EXPECT_EQ(object->vertices[0].modelZ, INT32_MAX);
  FreeObject3D(object);
}

void ExitOne() { std::exit(1); }

TEST(BuildObject3DDeathTest, FailedAllocationTakesTheFailureHook) {
  // The table ends after its two counts, so building has to fail before it reads a position.
  const int32_t impossible[] = {INT32_MAX, INT32_MAX};
  const float uv[] = {0, 0};
  // The statement runs in a child process, so the replaced hook does not reach other tests.
  EXPECT_EXIT(
      {
        Object3DAllocFailure = ExitOne;
        BuildObject3D(impossible, uv, 0, 0, 0);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
