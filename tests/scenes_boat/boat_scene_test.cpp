// The boat scenes' phases run in this process under the virtual clock: their
// lengths, where they leave the boat, what their frames show, and that no
// frame allocates.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"
#include "platform/clock.h"
#include "platform/timing.h"
#include "raster/frame_buffers.h"
#include "scenes/boat_and_bubbles.h"
#include "scenes/boat_on_water.h"
#include "scenes/boat_over_pattern.h"
#include "tests/scenes_boat/boat_harness.h"
#include "tests/scenes_boat/boat_pictures.h"
#include "video/video.h"

namespace {

void ExpectBoatAt(const SmallBoat& boat, int32_t x, int32_t z) {
  for (const Object3D* object : {boat.hull, boat.sail}) {
    EXPECT_EQ(object->posX, x);
    EXPECT_EQ(object->posZ, z);
  }
}

// Building an object takes the record, the faces and the vertices.
TEST(AllocationCounter, SeesTheProgramsAllocations) {
  EXPECT_EQ(AllocationsDuring([] { FreeObject3D(BuildObject3D(SailMesh, 0, 0, 0)); }), 3);
}

class BubblesScene : public testing::Test {
 protected:
  void Open(int refreshesPerFrame = 1, BandSink sink = nullptr) {
    OpenBoatStage(&stage, refreshesPerFrame, std::move(sink));
    SetUpBoatAndBubbles(&scene);
  }
  void TearDown() override {
    ReleaseBoatAndBubbles(&scene);
    CloseBoatStage(&stage);
  }
  BoatStage stage;
  BoatAndBubblesScene scene{};
};

TEST_F(BubblesScene, DepartureRuns244FramesAndLeavesTheBoatForTheReturn) {
  Open();
  RunDeparture(&scene);
  EXPECT_EQ(StageFrames(), 244u);
  ExpectBoatAt(scene.boat, 54, -1026);
}

// The first frame the departure presents is the boat one step on, at
// posX -189 and posZ -54, drawn over the background.
TEST_F(BubblesScene, FirstDepartureFrameShowsTheBoatMovedOnce) {
  std::vector<uint8_t> first;
  Open(1, [&first](uint32_t frames, const uint8_t* band) {
    if (frames == 1 && first.empty()) first.assign(band, band + kFrameBytes);
  });
  PlaceSmallBoat(&scene.boat, -189, -45, -54);
  std::memcpy(BackBuffer, scene.background, kFrameBytes);
  DrawSmallBoat(&scene.boat, 0);
  const std::vector<uint8_t> expected(BackBuffer, BackBuffer + kFrameBytes);
  std::memset(ZBuf, 0, kFrameBytes * sizeof(int32_t));
  PlaceSmallBoat(&scene.boat, -190, -45, -50);
  RunDeparture(&scene);
  ASSERT_EQ(first.size(), expected.size());
  EXPECT_TRUE(first == expected);
  EXPECT_NE(std::count(expected.begin(), expected.end(), kBackgroundColour), kFrameBytes)
      << "the boat is in the picture";
}

// Which bubble a visible interlude frame shows: 1..4, or 0 for none.
int VisibleBubble(const uint8_t* band) {
  // Two pixels that no key byte covers: row 2, columns 221 and 422.
  const uint8_t left = band[2 * 640 + 221], right = band[2 * 640 + 422];
  if (left == BubblePixel(0, 2, 221)) return 1;
  if (right == BubblePixel(0, 2, 422)) return 2;
  if (left == BubblePixel(1, 2, 221)) return 3;
  if (right == BubblePixel(1, 2, 422)) return 4;
  return 0;
}

struct Showing {
  int bubble;
  uint32_t frames;
  bool operator==(const Showing&) const = default;
};

TEST_F(BubblesScene, InterludeShowsEachBubbleFor151Frames) {
  std::vector<Showing> runs;
  uint32_t lastFrame = 0;
  Open(1, [&](uint32_t frames, const uint8_t* band) {
    if (frames <= 244 || frames == lastFrame) return;
    lastFrame = frames;
    const int bubble = VisibleBubble(band);
    if (runs.empty() || runs.back().bubble != bubble)
      runs.push_back({bubble, 1});
    else
      ++runs.back().frames;
  });
  RunDeparture(&scene);
  const int32_t zBase = ZBase;
  RunInterlude(&scene);
  PlatformWaitRetrace();  // ends the refresh that shows the last frame
  const std::vector<Showing> expected = {{0, 150}, {2, 151}, {1, 151},
                                         {4, 151}, {3, 151}, {0, 152}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(ZBase, zBase) << "the interlude leaves the depth bias alone";
}

// Bubble n (1..4) is the picture's bubble rectangle of the fixture, keyed.
uint8_t InterludeWithBubble(int bubble, int row, int column) {
  const int picture = (bubble - 1) / 2;
  const bool left = bubble % 2 == 1;
  const int x0 = left ? 220 : 420, x1 = left ? 360 : 580;
  const bool inside = bubble > 0 && column >= x0 && column < x1 && row >= 1 && row < 160;
  if (inside && BubblePixel(picture, row, column) != 255) return BubblePixel(picture, row, column);
  return InterludePixel(row, column);
}

TEST_F(BubblesScene, InterludeDrawsEachBubbleWhereItWasCutWithColour255Transparent) {
  std::vector<std::vector<uint8_t>> seen(5);  // the first band showing bubble 0..4
  Open(1, [&](uint32_t frames, const uint8_t* band) {
    if (frames <= 244) return;
    const int bubble = VisibleBubble(band);
    if (seen[bubble].empty()) seen[bubble].assign(band, band + kFrameBytes);
  });
  RunDeparture(&scene);
  RunInterlude(&scene);
  PlatformWaitRetrace();
  for (int bubble = 0; bubble <= 4; ++bubble) {
    SCOPED_TRACE("bubble " + std::to_string(bubble));
    ASSERT_EQ(seen[bubble].size(), static_cast<size_t>(kFrameBytes));
    int wrong = 0, first = -1;
    for (int p = 0; p < kFrameBytes; ++p) {
      if (seen[bubble][p] == InterludeWithBubble(bubble, p / 640, p % 640)) continue;
      if (wrong++ == 0) first = p;
    }
    EXPECT_EQ(wrong, 0) << "first at row " << first / 640 << ", column " << first % 640;
  }
}

struct ReturnCase {
  int refreshesPerFrame;
  int32_t turn;  // a at the end: one step per frame while t is below 30
  uint32_t frames;
  int32_t x, z;  // where the last frame leaves the boat
};

// Swinging out adds 0 + 1 + ... to posX: 1770 in 60 frames, 435 in 30.
constexpr ReturnCase kReturns[] = {
    {1, 60, 801, 54 + 1770 - 8 * 741, -1026 + 120 - 10 * 741},
    {2, 30, 401, 54 + 435 - 8 * 371, -1026 + 60 - 10 * 371},
};

class BubblesReturn : public BubblesScene, public testing::WithParamInterface<ReturnCase> {};

TEST_P(BubblesReturn, KeepsItsLengthInTimeAndSwingsOutLessWhenSlow) {
  const ReturnCase& c = GetParam();
  Open(c.refreshesPerFrame);
  RunDeparture(&scene);
  const uint32_t before = StageFrames();
  RunReturn(&scene);
  EXPECT_EQ(StageFrames() - before, c.frames);
  EXPECT_EQ(FrameCounter.load(), 800 + c.refreshesPerFrame);
  EXPECT_EQ(scene.turn, c.turn);
  ExpectBoatAt(scene.boat, c.x, c.z);
}

INSTANTIATE_TEST_SUITE_P(RefreshesPerFrame, BubblesReturn, testing::ValuesIn(kReturns));

TEST_F(BubblesScene, NoPhaseAllocates) {
  Open();
  EXPECT_EQ(AllocationsDuring([this] { RunDeparture(&scene); }), 0);
  EXPECT_EQ(AllocationsDuring([this] { RunInterlude(&scene); }), 0);
  EXPECT_EQ(AllocationsDuring([this] { RunReturn(&scene); }), 0);
}

class PatternScene : public testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    ReleaseBoatOverPattern(&scene);
    CloseBoatStage(&stage);
  }
  BoatStage stage;
  BoatOverPatternScene scene{};
};

// The boat's place follows the clock alone: the last frame, the first with
// t = 175, leaves it at posX -15, posZ -1800 at any frame rate; the flow
// follows the frames.
TEST_P(PatternScene, EndsAtTime175WithTheBoatFarAway) {
  const int refreshesPerFrame = GetParam();
  OpenBoatStage(&stage, refreshesPerFrame);
  SetUpBoatOverPattern(&scene);
  int32_t t;
  const int64_t allocated = AllocationsDuring([&] {
    do t = DrawBoatOverPatternFrame(&scene);
    while (t < 175);
  });
  EXPECT_EQ(t, 175);
  const uint32_t frames = 350 / refreshesPerFrame + 1;
  EXPECT_EQ(StageFrames(), frames);
  EXPECT_EQ(scene.flow, static_cast<int32_t>(frames % 43) * 6);
  ExpectBoatAt(scene.boat, -15, -1800);
  EXPECT_EQ(allocated, 0);
}

INSTANTIATE_TEST_SUITE_P(RefreshesPerFrame, PatternScene, testing::Values(1, 2));

// Every pixel the boat leaves free shows pattern row 256 - (distance AND 255)
// + s at column angle, a negative angle reaching into the row before; the
// centre pixels show row 256 + s, column 0.
TEST(PatternBackground, FollowsThePolarTablesAndFlows) {
  std::vector<int32_t> angle(kPolarTableEntries), distance(kPolarTableEntries);
  FillPolarTables(angle.data(), distance.data());
  std::vector<uint8_t> pattern(kPatternBytes);
  for (int i = 0; i < kPatternBytes; ++i) pattern[i] = PatternTexel(i / 256 % 256, i % 256);
  BoatStage stage;
  int framesSeen = 0, wrong = 0, wrongCentres = 0, boat = 0;
  OpenBoatStage(&stage, 1, [&](uint32_t frames, const uint8_t* band) {
    if (frames <= static_cast<uint32_t>(framesSeen)) return;
    const int flow = framesSeen % 43 * 6;  // 0, 6, ..., 252, then 0 again
    ++framesSeen;
    for (int p = 0; p < kPolarTableEntries; ++p) {
      if (band[p] >= kBoatColours) {
        ++boat;
        continue;
      }
      wrong += band[p] != pattern[(256 - (distance[p] & 255) + flow) * 256 + angle[p]];
    }
    for (int p : {150 * 640 + 320, 150 * 640 + 321})
      wrongCentres += band[p] != PatternTexel(flow, 0);
  });
  BoatOverPatternScene scene;
  SetUpBoatOverPattern(&scene);
  for (int i = 0; i < 45; ++i) DrawBoatOverPatternFrame(&scene);
  PlatformWaitRetrace();  // ends the refresh that shows the last frame
  ReleaseBoatOverPattern(&scene);
  CloseBoatStage(&stage);
  EXPECT_EQ(framesSeen, 45);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(wrongCentres, 0);
  EXPECT_GT(boat, 0) << "the boat is in the frames";
}

class WaterScene : public testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    ReleaseBoatOnWater(&scene);
    CloseBoatStage(&stage);
  }
  BoatStage stage;
  BoatOnWaterScene scene{};
};

int32_t NearestViewZ(const Object3D* object) {
  int32_t nearest = INT32_MIN;
  for (int32_t i = 0; i < object->vertexCount; ++i)
    nearest = std::max(nearest, object->vertices[i].viewZ);
  return nearest;
}

// However far t jumps between frames, the boat stops at posZ -20 and no
// vertex of it comes to the eye.
TEST_P(WaterScene, BoatStopsAtMinus20WhateverTheFrameRate) {
  OpenBoatStage(&stage, GetParam());
  SetUpBoatOnWater(&scene);
  int32_t t;
  int32_t nearest = INT32_MIN;
  const int64_t allocated = AllocationsDuring([&] {
    do {
      t = DrawBoatOnWaterFrame(&scene);
      nearest = std::max({nearest, NearestViewZ(scene.hull), NearestViewZ(scene.sail)});
    } while (t < 550);
  });
  EXPECT_EQ(scene.hull->posZ, -20);
  EXPECT_EQ(scene.sail->posZ, -20);
  EXPECT_LT(nearest, 256);
  EXPECT_EQ(scene.water->posY, 915 - 2 * t);
  EXPECT_EQ(allocated, 0);
}

// At 13 and 40 refreshes per frame t steps past 480 without meeting it.
INSTANTIATE_TEST_SUITE_P(RefreshesPerFrame, WaterScene, testing::Values(7, 13, 40));

}  // namespace
