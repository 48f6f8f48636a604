// The boat as the first boat scene places it: scaled, stood upright, shifted
// and turned. The scenes and the depth buffer rely on these ranges, and the
// eye on the hull's nearest point.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"
#include "scenes/boat_on_water.h"

namespace {

struct Range {
  int32_t low[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
  int32_t high[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
};

// Built and placed as the boat scene does it.
Object3D* PlacedBoatPart(const Mesh& mesh) {
  Object3D* object = BuildObject3D(mesh, 0, 0, -500);
  ScaleObject3D(object, 0.2f, 0.2f, 0.2f);
  PlaceBoatPart(object);
  return object;
}

Range ModelRange(const Object3D& object) {
  Range range;
  for (int32_t i = 0; i < object.vertexCount; ++i) {
    const Vertex3D& v = object.vertices[i];
    const int32_t values[3] = {v.modelX, v.modelY, v.modelZ};
    for (int k = 0; k < 3; ++k) {
      range.low[k] = std::min(range.low[k], values[k]);
      range.high[k] = std::max(range.high[k], values[k]);
    }
  }
  return range;
}

struct PlacementCase {
  const char* name;
  const Mesh* mesh;
  int32_t low[3], high[3];
};

const PlacementCase kPlacements[] = {
    {"hull", &HullMesh, {-88, -55, 65}, {189, 131, 272}},
    {"sail", &SailMesh, {-25, -1, 164}, {152, 114, 191}},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {
 protected:
  void SetUp() override { FillSinTable(); }
};

TEST_P(PlacementTest, RangesLieWithinThreeUnitsOfTheScenesFigures) {
  const PlacementCase& c = GetParam();
  Object3D* object = PlacedBoatPart(*c.mesh);
  const Range range = ModelRange(*object);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(range.low[k], c.low[k], 3) << "axis " << k;
    EXPECT_NEAR(range.high[k], c.high[k], 3) << "axis " << k;
  }
  FreeObject3D(object);
}

INSTANTIATE_TEST_SUITE_P(Boat, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// The boat stops at posZ -20; the nearest hull point must then stay in front
// of the eye (viewZ below 256) at every roll the scene uses.
TEST(BoatStop, HullStaysInFrontOfTheEye) {
  FillSinTable();
  Object3D* hull = PlacedBoatPart(HullMesh);
  EXPECT_LE(ModelRange(*hull).high[2], 272);
  hull->posZ = -20;
  for (int32_t roll = 5; roll <= 35; ++roll) {
    RotateObject3D(hull, 0, 0, roll);
    ProjectObject3D(hull);
    for (int32_t i = 0; i < hull->vertexCount; ++i) ASSERT_LT(hull->vertices[i].viewZ, 256) << roll;
  }
  FreeObject3D(hull);
}

// Where the boat stops (posX 2 x 480 - 700, posZ -20) it has left the
// picture on the right: every vertex of the hull and the sail projects
// beyond column 640 at every roll, so no face is drawn any more.
TEST(BoatStop, BoatHasLeftThePictureOnTheRight) {
  FillSinTable();
  for (const Mesh* mesh : {&HullMesh, &SailMesh}) {
    Object3D* part = PlacedBoatPart(*mesh);
    part->posX = 260;
    part->posY = -45;
    part->posZ = -20;
    int32_t leftmost = INT32_MAX;
    for (int32_t roll = 5; roll <= 35; ++roll) {
      RotateObject3D(part, 0, 0, roll);
      ProjectObject3D(part);
      for (int32_t i = 0; i < part->vertexCount; ++i)
        leftmost = std::min(leftmost, part->vertices[i].screenX);
    }
    EXPECT_GT(leftmost, 640) << (mesh == &HullMesh ? "hull" : "sail");
    FreeObject3D(part);
  }
}

}  // namespace
