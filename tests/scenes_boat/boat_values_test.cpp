// The boat scenes' tables and small rules, checked on the values that show
// what the mapping and the rocking must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine3d/transform.h"
#include "scenes/boat_and_bubbles.h"
#include "scenes/boat_on_water.h"
#include "scenes/boat_over_pattern.h"

namespace {

struct PolarEntry {
  int row, column, angle, distance;
};

// Corners, the centre pair, the seam above the centre and the edges.
constexpr PolarEntry kPolarEntries[] = {
    {0, 0, -100, 124},   {0, 320, 157, 53}, {0, 639, 100, 124},
    {150, 0, -78, 113},  {150, 320, 0, 0},  {150, 321, 0, 0},
    {150, 639, 78, 112}, {299, 320, 0, 52}, {299, 639, 56, 124},
};

class PolarTables : public testing::Test {
 protected:
  static void SetUpTestSuite() { FillPolarTables(angle.data(), distance.data()); }
  static std::vector<int32_t> angle, distance;
};
std::vector<int32_t> PolarTables::angle(kPolarTableEntries);
std::vector<int32_t> PolarTables::distance(kPolarTableEntries);

TEST_F(PolarTables, TellingEntries) {
  for (const PolarEntry& e : kPolarEntries) {
    const int p = e.row * 640 + e.column;
    EXPECT_EQ(angle[p], e.angle) << "row " << e.row << " column " << e.column;
    EXPECT_EQ(distance[p], e.distance) << "row " << e.row << " column " << e.column;
  }
}

// The ranges are what keeps every pattern read inside its 131072 bytes.
TEST_F(PolarTables, RangesKeepPatternReadsInside) {
  const auto [angleLow, angleHigh] = std::minmax_element(angle.begin(), angle.end());
  const auto [distanceLow, distanceHigh] = std::minmax_element(distance.begin(), distance.end());
  EXPECT_EQ(*angleLow, -156);
  EXPECT_EQ(*angleHigh, 157);
  EXPECT_EQ(*distanceLow, 0);
  EXPECT_EQ(*distanceHigh, 124);
}

// Straight below the centre the angle is 0, straight above 157 (from two
// rows up, where the halved offset is no longer 0): the seam.
TEST_F(PolarTables, SeamRunsUpFromTheCentre) {
  for (int r = 0; r < 149; ++r) EXPECT_EQ(angle[r * 640 + 320], 157) << "row " << r;
  for (int r = 151; r < 300; ++r) EXPECT_EQ(angle[r * 640 + 320], 0) << "row " << r;
}

struct RollCase {
  int32_t t, roll;
};

// At 64 the sine entry lies just below 0, and the sum truncates to 19.
constexpr RollCase kRolls[] = {{0, 20}, {16, 35}, {32, 20}, {48, 5}, {64, 19}};

TEST(BoatRoll, RocksBetweenFiveAndThirtyFive) {
  FillWaveTables();
  for (const RollCase& c : kRolls) EXPECT_EQ(BoatRoll(c.t), c.roll) << "t " << c.t;
  for (int32_t t = 0; t < 700; ++t) {
    EXPECT_GE(BoatRoll(t), 5) << "t " << t;
    EXPECT_LE(BoatRoll(t), 35) << "t " << t;
  }
}

// Right, left, right, left: blocks 2, 1, 4, 3 counted from one; nothing
// before the first step and from k = 4 on.
TEST(Interlude, BlockOrder) {
  const int expected[] = {-1, 1, 0, 3, 2, -1, -1};
  for (int32_t k = -1; k <= 5; ++k) EXPECT_EQ(InterludeBlock(k), expected[k + 1]) << "k " << k;
}

}  // namespace
