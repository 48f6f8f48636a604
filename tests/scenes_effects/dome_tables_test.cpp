// The greetings dome's sway and the rotation it gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/greetings_dome_tables.h"

namespace {

TEST(SwayTable, TellingEntries) {
  int32_t sway[kSwayEntries];
  FillSwayTable(sway);
  struct Case {
    int i, value;
  };
  // The values fit 40 sin(2πi / 64) with the fraction cut off: entry 15 comes to about 39.8 and is
  // stored as 39.
  const Case cases[] = {{0, 0},   {32, 0},   {8, 28},   {24, 28},  {40, -28}, {56, -28},
                        {16, 40}, {48, -39}, {14, 39},  {15, 39},  {17, 39},  {18, 39}};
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
  // The turn is 512 plus the sway, so 512 + 40 = 552 at time 16 and 512 - 39 = 473 at time 48.
  // Time 5000 must give the table's last entry.
  const Case cases[] = {{0, 512}, {16, 552}, {48, 473}, {950, 512 + sway[950]},
                        {5000, 512 + sway[kSwayEntries - 1]}};
  for (const Case& c : cases) EXPECT_EQ(DomeTurnAt(sway, c.t), c.turn) << "t = " << c.t;
}

}  // namespace
