/*
 * Checks the sine and wave tables and the operations that carry a vertex from model to screen
 * coordinates. Rotation computes the view from the model, projection adds the object's position
 * and writes the screen coordinates, and the wave computes the model from the saved base. The
 * tables are shared globals, so the tests that rotate or wave fill them first. Angles count 1024
 * steps to a turn, and the expected integers depend on truncation toward zero at each step, down
 * to the tiny error in the sine table.
 */
#include "engine3d/transform.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using Triple = std::array<int32_t, 3>;

// An object of loose vertices (no faces) at the given model coordinates.
Object3D* ObjectAt(const std::vector<Triple>& points, Triple position = {0, 0, 0}) {
  // With a face count of 0 the table ends after the points.
  std::vector<int32_t> table = {static_cast<int32_t>(points.size()), 0};
  for (const Triple& p : points) table.insert(table.end(), p.begin(), p.end());
  const std::vector<float> uv(2 * points.size(), 0.0f);
  return BuildObject3D(table.data(), uv.data(), position[0], position[1], position[2]);
}

Triple View(const Vertex3D& v) { return {v.viewX, v.viewY, v.viewZ}; }
Triple Model(const Vertex3D& v) { return {v.modelX, v.modelY, v.modelZ}; }

TEST(SinTable, HoldsTheSineOfTheSlightlyShortTurn) {
  FillSinTable();
  EXPECT_EQ(SinTable[0], 0.0f);
  // Near its peak the sine is so flat that the slightly short angle still rounds to exactly 1,
  // whereas near zero the error shows.
  EXPECT_EQ(SinTable[256], 1.0f);
  EXPECT_FLOAT_EQ(SinTable[512], 1.8589793e-8f);
  // The sign matters as much as the size: it decides whether a sum lands just above or just below
  // a whole number, and so which integer truncation gives.
  EXPECT_GT(SinTable[512], 0.0f);
  EXPECT_EQ(SinTable[768], -1.0f);
  EXPECT_LT(SinTable[1024], 0.0f) << "the turn constant is just short of two pi";
  // One step of 1/1024 turn away from the peak gives about 0.99998, within the tolerance.
  EXPECT_NEAR(SinTable[kSinTableSize - 1], 1.0f, 1e-4) << "the cosine of angle 1023";
}

TEST(WaveTables, RepeatEvery256And64Entries) {
  FillWaveTables();
  // The bound keeps the later of the two reads inside the table. The tolerance allows for the
  // small drift that the short turn adds over a period.
  for (int i = 0; i + 256 < kWaveTableSize; i += 37)
    EXPECT_NEAR(WaveTable256[i], WaveTable256[i + 256], 2e-5) << i;
  for (int i = 0; i + 64 < kWaveTableSize; i += 13)
    EXPECT_NEAR(WaveTable64[i], WaveTable64[i + 64], 2e-5) << i;
  // A quarter of the period is the peak: entry 64 of 256 and entry 16 of 64.
  EXPECT_EQ(WaveTable256[64], 1.0f);
  EXPECT_EQ(WaveTable64[16], 1.0f);
  EXPECT_LT(WaveTable256[256], 0.0f) << "one period lands just short of zero";
  EXPECT_LT(WaveTable64[kWaveTableSize - 1], 0.0f);
}

// Angles are about x, y and z, with x applied before y. In the half turn of (100, 0, 50), x
// becomes -100 + 50 x 1.86e-8, just above -100, and truncates to -99; with z at -50 it falls just
// below and stays -100. Single precision would lose that difference, so the sum needs a wider
// type.
struct RotateCase {
  const char* name;
  Triple model, angles, view;
};

// Every step truncates toward zero, and SinTable[512] is not quite zero.
const RotateCase kRotations[] = {
    {"no turn", {-7, 13, 250}, {0, 0, 0}, {-7, 13, 250}},
    {"half turn about y", {100, 0, 0}, {0, 512, 0}, {-100, 0, 0}},
    {"half turn about y, in front", {100, 0, 50}, {0, 512, 0}, {-99, 0, -50}},
    {"half turn about y, behind", {100, 0, -50}, {0, 512, 0}, {-100, 0, 49}},
    {"quarter turn about x", {10, 20, 30}, {256, 0, 0}, {10, -29, 20}},
    {"quarter turn about z", {10, 20, 30}, {0, 0, 256}, {-19, 10, 30}},
    {"x then y", {10, 20, 30}, {256, 256, 0}, {20, -29, -9}},
    {"three quarters about x", {5, 10, 20}, {768, 0, 0}, {5, 19, -10}},
};

class RotateTest : public ::testing::TestWithParam<RotateCase> {
 protected:
  void SetUp() override { FillSinTable(); }
};

TEST_P(RotateTest, TurnsModelIntoViewCoordinates) {
  const RotateCase& c = GetParam();
  Object3D* object = ObjectAt({c.model});
  RotateObject3D(object, c.angles[0], c.angles[1], c.angles[2]);
  EXPECT_EQ(View(object->vertices[0]), c.view);
  EXPECT_EQ(Model(object->vertices[0]), c.model) << "the model stays as it was";
  // The second call starts from the untouched model again, so an animation passes the whole angle
  // and not a step.
  RotateObject3D(object, c.angles[0], c.angles[1], c.angles[2]);
  EXPECT_EQ(View(object->vertices[0]), c.view) << "rotating again does not accumulate";
  FreeObject3D(object);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateTest, ::testing::ValuesIn(kRotations),
                         [](const auto& info) { return CaseName(info.param.name); });

// With x, y, z as view plus position, the screen is 320 + 256x / (256 - z) and 150 - 256y / (256 -
// z). For (10, 10, 128) that is 2560 / 128 = 20, giving 340 and 130. The expected viewZ includes
// the position.
struct ProjectCase {
  Triple position, view;
  int32_t screenX, screenY, viewZ;
};

const ProjectCase kProjections[] = {
    {{0, 0, 0}, {0, 0, 0}, 320, 150, 0},
    {{0, 0, 0}, {10, 10, 0}, 330, 140, 0},
    {{0, 0, 0}, {10, 10, 128}, 340, 130, 128},
    {{0, 0, 0}, {-10, 0, 0}, 310, 150, 0},
    {{5, -5, -256}, {5, 5, 0}, 325, 150, -256},
    {{0, 0, 0}, {-1, 1, -1}, 320, 150, -1},  // -256 / 257 truncates to 0
    {{0, 0, 0}, {-1, -1, 0}, 319, 151, 0},
    {{0, 0, 0}, {10, 0, 300}, 262, 150, 300},  // behind the eye: still a value
    {{0, 0, 0}, {1 << 24, -(1 << 24), -65280}, 65856, 65686, -65280},  // past the 32-bit shift
};

TEST(ProjectObject3D, DividesByTheDistanceFromTheEye) {
  for (const ProjectCase& c : kProjections) {
    Object3D* object = ObjectAt({{0, 0, 0}}, c.position);
    Vertex3D& v = object->vertices[0];
    // Writing the view directly tests projection without a rotation or the sine table.
    v.viewX = c.view[0];
    v.viewY = c.view[1];
    v.viewZ = c.view[2];
    ProjectObject3D(object);
    EXPECT_EQ(v.screenX, c.screenX) << c.view[0] << "," << c.view[1] << "," << c.view[2];
    EXPECT_EQ(v.screenY, c.screenY) << c.view[0] << "," << c.view[1] << "," << c.view[2];
    EXPECT_EQ(v.viewZ, c.viewZ);
    FreeObject3D(object);
  }
}

TEST(ProjectObject3D, ProjectingTwiceAddsThePositionTwice) {
  Object3D* object = ObjectAt({{10, 10, 0}, {0, 0, 40}}, {0, 0, -100});
  ProjectObject3D(object);
  ProjectObject3D(object);
  EXPECT_EQ(object->vertices[0].viewZ, -200);
  EXPECT_EQ(object->vertices[1].viewZ, -160);
  // The second pass sees a depth of -200, hence the divisor 256 + 200 = 456. Rotate again before
  // projecting again, since that rebuilds the view.
  EXPECT_EQ(object->vertices[0].screenX, 320 + 2560 / 456);
  FreeObject3D(object);
}

// Inputs the show never produces: a vertex on the eye's plane, and sums
// beyond 32 bits. They must give defined, saturated values.
TEST(ProjectObject3D, DegenerateInputsStayDefined) {
  Object3D* object = ObjectAt({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {INT32_MAX, INT32_MIN, 0});
  // With posZ at 0 this makes the divisor 256 - 256 = 0.
  object->vertices[0].viewZ = 256;
  object->vertices[1].viewX = INT32_MAX;
  object->vertices[1].viewY = INT32_MIN;
  object->vertices[2].viewZ = INT32_MAX;
  ProjectObject3D(object);
  EXPECT_EQ(object->vertices[0].screenX, INT32_MAX);
  EXPECT_EQ(object->vertices[1].screenX, INT32_MAX);
  // Screen y grows downward, so a hugely negative sum ends at the highest value.
  EXPECT_EQ(object->vertices[1].screenY, INT32_MAX);
  EXPECT_EQ(object->vertices[2].viewZ, INT32_MAX);
  object->posZ = INT32_MAX;
  ProjectObject3D(object);
  EXPECT_EQ(object->vertices[2].viewZ, INT32_MAX) << "the sum saturates";
  FreeObject3D(object);
}

TEST(PlacementOperations, OffsetSaveAndBakeMoveTheRightCoordinates) {
  FillSinTable();
  Object3D* object = ObjectAt({{1, 2, 3}});
  Vertex3D& v = object->vertices[0];
  RotateObject3D(object, 0, 0, 256);  // view (-1, 1, 3): -2 + 1.9e-8 truncates to -1
  OffsetObject3D(object, 10, -20, 30);
  EXPECT_EQ(Model(v), (Triple{11, -18, 33}));
  EXPECT_EQ(View(v), (Triple{9, -19, 33}));
  SaveBaseObject3D(object);
  EXPECT_EQ((Triple{v.baseX, v.baseY, v.baseZ}), (Triple{9, -19, 33}));
  EXPECT_EQ(Model(v), (Triple{11, -18, 33})) << "saving leaves the model";
  // View and base now differ, which shows that baking copies the view.
  v.viewX = 99;
  BakeObject3D(object);
  EXPECT_EQ(Model(v), (Triple{99, -19, 33}));
  EXPECT_EQ(v.baseX, 9) << "baking leaves the base";
  FreeObject3D(object);
}

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillWaveTables();
    object = ObjectAt({{0, 10, 0}, {0, -10, 0}, {-340, 0, -240}, {340, 0, 240}, {123, 7, -45}});
    // The wave starts from the base, so it is set here to the coordinates just built.
    for (int32_t i = 0; i < object->vertexCount; ++i) {
      Vertex3D& v = object->vertices[i];
      v.baseX = v.modelX;
      v.baseY = v.modelY;
      v.baseZ = v.modelZ;
    }
  }
  void TearDown() override { FreeObject3D(object); }
  // Returns copies, because the next call overwrites the model coordinates in the object.
  std::vector<Triple> Surface(int32_t t) {
    WaveObject3D(object, t);
    std::vector<Triple> surface;
    for (int32_t i = 0; i < object->vertexCount; ++i) surface.push_back(Model(object->vertices[i]));
    return surface;
  }
  Object3D* object = nullptr;
};

// At the origin the three waves sum to about -0.46 at t = 0.
TEST_F(WaveTest, DisplacesYOnlyAndTruncates) {
  const std::vector<Triple> surface = Surface(0);
  // The same shift gives 10 - 0.46 = 9.54, cut to 9, and -10 - 0.46 = -10.46, cut to -10.
  EXPECT_EQ(surface[0], (Triple{0, 9, 0}));
  EXPECT_EQ(surface[1], (Triple{0, -10, 0}));
  for (size_t i = 2; i < surface.size(); ++i) {
    EXPECT_EQ(surface[i][0], object->vertices[i].baseX);
    EXPECT_EQ(surface[i][2], object->vertices[i].baseZ);
    EXPECT_LE(std::abs(surface[i][1] - object->vertices[i].baseY), 16);
  }
}

TEST_F(WaveTest, RepeatsEvery1024TimeUnits) {
  EXPECT_EQ(Surface(1024), Surface(0));
  EXPECT_EQ(Surface(1024 + 300), Surface(300));
  // Guards against a surface that repeats only because it ignores the time.
  EXPECT_NE(Surface(1), Surface(0));
}

TEST_F(WaveTest, BasesBeyondTheDiscStayInsideTheTables) {
  // Only the table lookup may be limited; the vertex itself must keep its far coordinate.
  // INT32_MIN has no positive counterpart in 32 bits, so taking its distance needs care.
  object->vertices[0].baseZ = 100000;
  object->vertices[1].baseX = -100000;
  object->vertices[2].baseZ = INT32_MIN;
  const std::vector<Triple> surface = Surface(1023);
  EXPECT_EQ(surface[0][2], 100000);
}

}  // namespace
