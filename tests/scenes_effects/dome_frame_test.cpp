// The greetings dome's sway, the rotation it gives and the texture rows a
// frame reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine3d/transform.h"
#include "raster/frame_buffers.h"
#include "scenes/greetings_dome_frame.h"

namespace {

TEST(SwayTable, TellingEntries) {
  int32_t sway[kSwayEntries];
  FillSwayTable(sway);
  struct Case {
    int i, value;
  };
  const Case cases[] = {{0, 0},   {32, 0},   {8, 28},  {24, 28}, {40, -28}, {56, -28},
                        {16, 40}, {48, -39}, {14, 39}, {15, 39}, {17, 39},  {18, 39}};
  for (const Case& c : cases) EXPECT_EQ(sway[c.i], c.value) << "entry " << c.i;
  EXPECT_EQ(std::count(sway, sway + kSwayEntries, 40), 1);  // only entry 16 rounds to 40
  EXPECT_EQ(*std::min_element(sway, sway + kSwayEntries), -39);
}

TEST(DomeTurn, HalfTurnPlusTheSwayOfTime) {
  int32_t sway[kSwayEntries];
  FillSwayTable(sway);
  struct Case {
    uint32_t t;
    int32_t turn;
  };
  const Case cases[] = {
      {0, 512}, {16, 552}, {48, 473}, {950, 512 + sway[950]}, {5000, 512 + sway[kSwayEntries - 1]}};
  for (const Case& c : cases) EXPECT_EQ(DomeTurnAt(sway, c.t), c.turn) << "t = " << c.t;
}

}  // namespace

namespace {

// The picture buffer is exactly 1280 rows on the heap, so a read past it is
// caught by the address sanitizer; late times keep the base row inside.
TEST(DomeFrame, EveryTimeReadsInsideThePicture) {
  std::vector<uint8_t> back(192000);
  BackBuffer = back.data();
  std::vector<uint8_t> picture(kGreetingsBytes);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i % 255 + 1);
  int32_t sway[kSwayEntries];
  FillSwayTable(sway);
  FillSinTable();
  Object3D* dome = BuildGreetingsDome();
  for (uint32_t t : {0u, 949u, 950u, 1031u, 1032u, 5000u}) {
    DrawDomeFrame(dome, sway, picture.data(), t);
    EXPECT_GT(std::count_if(back.begin(), back.end(), [](uint8_t b) { return b != 0; }), 0)
        << "t = " << t;
  }
  FreeObject3D(dome);
  BackBuffer = nullptr;
}

}  // namespace
