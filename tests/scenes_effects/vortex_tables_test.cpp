// The credits vortex's tables and counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scenes/credits_vortex_tables.h"

namespace {

// Tables are filled once for the whole suite: the fill is the costly part.
class VortexTablesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables = AllocateVortexTables();
    // Keep this order: the fills work on the same tables, and the ring radii tested below are
    // entries of intSqrt.
    FillIntSqrtTable(tables.intSqrt, kVortexSqrtEntries);
    FillVortexAngleAndRadius(tables);
    FillVortexRadiusRings(tables);
  }
  static void TearDownTestSuite() { FreeVortexTables(&tables); }
  static int32_t Angle(int r, int c) { return tables.angle[640 * r + c]; }
  static int32_t Radius(int r, int c) { return tables.radius[640 * r + c]; }
  static VortexTables tables;
};

VortexTables VortexTablesTest::tables;

struct PixelTerms {
  int row, column, angle, radius;
};

TEST_F(VortexTablesTest, TellingPixelsHaveTheirAngleAndRadius) {
  // The angles fit 100 times the radians from straight down about the screen centre (150, 320),
  // negative to the left. From that centre on, the radii fit a fifth of the distance, cut down:
  // 319 / 5 = 63.8 gives 63 at the right edge.
  const PixelTerms cases[] = {
      {0, 0, -200, 188},   {0, 320, 314, 188},    {50, 160, -212, 0},
      {150, 0, -157, 255}, {150, 100, -157, 327}, {150, 320, 0, 0},
      {150, 639, 157, 63}, {299, 0, -113, 70},    {299, 320, 0, 29},
  };
  for (const PixelTerms& p : cases) {
    SCOPED_TRACE(testing::Message() << "row " << p.row << ", column " << p.column);
    EXPECT_EQ(Angle(p.row, p.column), p.angle);
    EXPECT_EQ(Radius(p.row, p.column), p.radius);
  }
}

TEST_F(VortexTablesTest, AnglePlusRadiusStaysWithinItsBound) {
  int32_t low = 0, high = 0;
  for (int k = 0; k < kVortexPixels; ++k) {
    low = std::min(low, tables.angle[k] + tables.radius[k]);
    high = std::max(high, tables.angle[k] + tables.radius[k]);
  }
  // The low end is pixel (50, 160), with angle -212 and radius 0, so an offset of 212 or more
  // keeps each sky index from going below 0.
  EXPECT_EQ(low, -212);
  EXPECT_EQ(high, 569);
}

// The last ring run's tail lands in row 150, columns 133 to 319, with indices
// past the first 124900 square roots; the longer table carries the rings on.
TEST_F(VortexTablesTest, RowOneFiftyContinuesTheRingsUpToTheCentreColumn) {
  for (int c = 0; c < 320; ++c) {
    SCOPED_TRACE(testing::Message() << "column " << c);
    // Row 149 ends at dx = 159, dy = 199; this row takes up the same run at dx = 160 instead of
    // starting a new ring line.
    const int dx = c + 160, dy = 199;
    const int32_t distance = tables.intSqrt[dx * dx + dy * dy];
    EXPECT_EQ(Radius(150, c), distance);
    // Column 132 still has index 292 * 292 + 199 * 199 = 124865; column 133 has 125450, the first
    // past 124900.
    if (c >= 133) {
      EXPECT_GE(Angle(150, c) + Radius(150, c), 197);
      EXPECT_LE(Angle(150, c) + Radius(150, c), 361);
    }
  }
  EXPECT_EQ(Radius(150, 319), 518);  // the largest index, 479^2 + 199^2 = 269042
}

TEST_F(VortexTablesTest, UpperRowsHoldTwoSqueezedSetsOfRings) {
  for (int r : {0, 37, 100, 149}) {
    for (int c : {0, 159, 160, 320, 479, 639}) {
      SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
      // The left half takes the even ring lines and the right half the odd ones, so each half
      // skips every other line: row 37, column 479 gives dx = -1, dy = -25.
      const int dx = c % 320 - 160, dy = 2 * r + c / 320 - 100;
      EXPECT_EQ(Radius(r, c), tables.intSqrt[dx * dx + dy * dy]);
    }
  }
}

TEST_F(VortexTablesTest, SquareRootsAreExactFloors) {
  for (int32_t n = 0; n < kVortexSqrtEntries; ++n) {
    const int64_t t = tables.intSqrt[n];
    ASSERT_TRUE(t * t <= n && (t + 1) * (t + 1) > n) << "n = " << n << ", table " << t;
  }
}

TEST_F(VortexTablesTest, BackgroundReadsTheSkyAtAnglePlusRadiusPlusOffset) {
  std::vector<uint8_t> sky(kVortexSkyBytes);
  // i * 7 alone repeats every 256 bytes; the second term makes an index that is wrong by 256 show.
  for (size_t i = 0; i < sky.size(); ++i) sky[i] = static_cast<uint8_t>(i * 7 + i / 251);
  std::vector<uint8_t> frame(kVortexPixels);
  // The first two offsets leave some indices below 0, the last two none: 220 - 212 = 8.
  for (int32_t offset : {0, 200, 220, 8060}) {
    DrawVortexBackground(frame.data(), tables, sky.data(), offset);
    for (int k = 0; k < kVortexPixels; ++k) {
      const int32_t index = tables.angle[k] + tables.radius[k] + offset;
      ASSERT_EQ(frame[k], sky[std::max(index, 0)]) << "pixel " << k << ", offset " << offset;
    }
  }
  DrawVortexBackground(frame.data(), tables, sky.data(), 40);
  EXPECT_EQ(frame[640 * 150 + 320], sky[40]);  // the centre shows sky byte o
  EXPECT_EQ(frame[640 * 50 + 160], sky[0]);    // -212 + 40 is before the sky: byte 0
}

int LineOfFrame(int j) { return j <= 100 ? 0 : j <= 201 ? 1 : j <= 302 ? 2 : j <= 403 ? 3 : 4; }

TEST(CreditsClock, LinesAndAnimationFramesFollowTheTimetable) {
  CreditsClock clock = {};
  int frames = 0;
  do {
    AdvanceCreditsClock(&clock);
    ++frames;
    ASSERT_EQ(clock.line, LineOfFrame(frames)) << "frame " << frames;
    ASSERT_EQ(clock.animFrame, frames / 3 % 10) << "frame " << frames;
  } while (clock.line < 4);
  EXPECT_EQ(frames, 404);
}

}  // namespace
