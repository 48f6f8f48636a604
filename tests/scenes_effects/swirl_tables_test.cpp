// The mosaic and swirl scene's tables, fill, sway, swirl image and zoomer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "scenes/mosaic_swirl_tables.h"

namespace {

// Checks the scene's tables and drawing steps against known values and against plain, slow
// versions of the same rules. One set of tables is filled once and shared by the SwirlTablesTest
// cases; BuildSwirlImage writes into its image, so a test that reads the image builds it first.
// The block clock and the mosaic fill need no tables: the clock is stepped frame by frame from
// zero, and the fill is compared byte by byte with ReferenceMosaic.
class SwirlTablesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tables = AllocateSwirlTables();
    FillSwirlTables(tables);
  }
  static void TearDownTestSuite() { FreeSwirlTables(&tables); }
  static SwirlTables tables;
};

SwirlTables SwirlTablesTest::tables;

TEST_F(SwirlTablesTest, TellingAnglesOfTheSwirl) {
  struct Case {
    int j, k, angle;
  };
  // The values fit 70 times the angle in radians from straight down about (128, 128), negative to
  // the left and cut toward zero: 70 * pi / 2 = 109.96 gives 109 at the right edge.
  const Case cases[] = {{0, 0, -164},    {0, 128, 219}, {0, 255, 165}, {128, 0, -109},
                        {128, 255, 109}, {255, 128, 0}, {128, 128, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(tables.angle[256 * c.j + c.k], c.angle) << "(" << c.j << ", " << c.k << ")";
  const auto [low, high] = std::minmax_element(tables.angle, tables.angle + kSwirlBytes);
  EXPECT_EQ(*low, -219);
  EXPECT_EQ(*high, 219);
}

TEST_F(SwirlTablesTest, SquareRootsAreExactFloorsUpToTheCornerDistance) {
  for (int32_t n = 0; n < kSwirlSqrtEntries; ++n) {
    const int64_t t = tables.intSqrt[n];
    ASSERT_TRUE(t * t <= n && (t + 1) * (t + 1) > n) << "n = " << n << ", table " << t;
  }
  EXPECT_EQ(tables.intSqrt[128 * 128 + 128 * 128], 181);  // position (0, 0)
}

TEST_F(SwirlTablesTest, SineTablesPeakAtTheirQuarterPeriods) {
  EXPECT_EQ(tables.sine640[160], 1.0f);
  EXPECT_EQ(tables.sine640[480], -1.0f);
  EXPECT_EQ(tables.sine128[32], 1.0f);
  EXPECT_EQ(tables.sine128[96], -1.0f);
  EXPECT_EQ(tables.sine640[0], 0.0f);
}

TEST_F(SwirlTablesTest, ZoomerStepsAtTellingPhases) {
  struct Case {
    int phase, a, b;
  };
  // These fit a = 4096 * s * s and b = 4096 * s * c, with s and c the sine and cosine of the phase
  // over a period of 640. At phase 160 the step is 4096, one image pixel per screen pixel.
  const Case cases[] = {
      {2, 1, 80}, {80, 2047, 2047}, {160, 4096, 0}, {240, 2047, -2047}, {320, 0, 0}};
  for (const Case& c : cases) {
    const ZoomerStep step = ZoomerStepAt(tables.sine640, c.phase);
    EXPECT_EQ(step.a, c.a) << "p = " << c.phase;
    EXPECT_EQ(step.b, c.b) << "p = " << c.phase;
  }
}

TEST_F(SwirlTablesTest, OverlaySwaysAboutColumnTwoFifty) {
  struct Case {
    int frame, x0;
  };
  // The whole sum is cut, not the sway alone: at frame 600, 250 - 3.83 = 246.17 gives 246, where
  // cutting the sway first would give 247.
  const Case cases[] = {{1, 250}, {16, 251}, {160, 260}, {480, 240}, {600, 246}};
  for (const Case& c : cases)
    EXPECT_EQ(OverlaySway(tables.sine640, c.frame).x0, c.x0) << "frame " << c.frame;
  for (int frame = 1; frame <= 600; ++frame) {
    const OverlaySpan span = OverlaySway(tables.sine640, frame);
    ASSERT_EQ(span.x1 - span.x0, 200) << "frame " << frame;
  }
}

// One swirl position by the scene's own rule, for comparison.
uint8_t SwirlTexel(const SwirlTables& t, const uint8_t* texture, int frame, int offset, int i) {
  const int x = i % 256 - 128, y = i / 256 - 128;
  // The cast cuts toward zero, so a negative sine pulls r up, not down. Frame 1 at the corner: 2 *
  // 0.049 * 181 = 17.8 gives 17.
  const int r = static_cast<int>(2.0 * t.sine128[frame] * t.intSqrt[x * x + y * y]);
  return texture[std::clamp(r + offset + t.angle[i], 0, kSwirlBytes - 1)];
}

TEST_F(SwirlTablesTest, SwirlImageFollowsAngleAndPulsingDistance) {
  std::vector<uint8_t> texture(kSwirlBytes);
  // 256 * 13 is a multiple of 256, so without the i / 256 term all rows would be alike and a wrong
  // row would pass.
  for (size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<uint8_t>(i * 13 + i / 256);
  struct Case {
    int frame, offset;
  };
  // Frame 1 has indices down to -215; frames from 12 on none below 0.
  for (const Case c : {Case{1, 0}, Case{11, 200}, Case{12, 220}, Case{96, 1900}, Case{300, 5980}}) {
    BuildSwirlImage(tables, texture.data(), c.frame, c.offset);
    for (int i = 0; i < kSwirlBytes; ++i)
      ASSERT_EQ(tables.image[i], SwirlTexel(tables, texture.data(), c.frame, c.offset, i))
          << "frame " << c.frame << ", position " << i;
    EXPECT_EQ(tables.image[256 * 128 + 128], texture[c.offset]) << "centre, frame " << c.frame;
  }
  BuildSwirlImage(tables, texture.data(), 1, 0);
  EXPECT_EQ(tables.image[0], texture[0]);  // -164 + ... lies before the texture: byte 0
}

TEST_F(SwirlTablesTest, ZoomerTilesTheImageWithWrappingCoordinates) {
  std::vector<uint8_t> image(kSwirlBytes);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 31 + i / 256);
  std::vector<uint8_t> frame(192000);
  for (int phase : {2, 80, 160, 240, 500}) {
    const ZoomerStep step = ZoomerStepAt(tables.sine640, phase);
    DrawZoomer(frame.data(), image.data(), step);
    for (int r = 0; r < 300; r += 7) {
      for (int k = 0; k < 640; ++k) {
        // One column on adds (a, -b), one row down adds (b, a), and row 0 is already one step in.
        // The shift drops 12 fraction bits and rounds down: at phase 2, row 0, column 639, v = 1 -
        // 639 * 80 = -51119 gives -13, which the mask wraps to 243.
        const int32_t u = (r + 1) * step.b + k * step.a;
        const int32_t v = (r + 1) * step.a - k * step.b;
        ASSERT_EQ(frame[640 * r + k], image[256 * ((v >> 12) & 255) + ((u >> 12) & 255)])
            << "p = " << phase << ", row " << r << ", column " << k;
      }
    }
  }
  DrawZoomer(frame.data(), image.data(), ZoomerStepAt(tables.sine640, 320));
  EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [&](uint8_t b) { return b == image[0]; }));
}

// Block sizes per mosaic frame, as ranges of frames.
struct SizeRun {
  int first, last, size;
};

TEST(MosaicClock, BlockSizesGrowSnapBackAndGrowAgain) {
  // Growth is one size every 12 frames, so after the restart at 228 the size 33 comes exactly at
  // 228 + 31 * 12 = 600.
  const SizeRun runs[] = {{1, 11, 1},     {12, 23, 2},    {192, 200, 17}, {201, 201, 16},
                          {202, 202, 15}, {203, 204, 14}, {205, 205, 13}, {206, 206, 12},
                          {218, 227, 1},  {228, 239, 2},  {600, 600, 33}};
  std::vector<int> sizes(601);
  MosaicClock clock = {};
  for (int frame = 1; frame <= 600; ++frame) sizes[frame] = AdvanceMosaicClock(&clock);
  for (const SizeRun& run : runs)
    for (int frame = run.first; frame <= run.last; ++frame)
      EXPECT_EQ(sizes[frame], run.size) << "frame " << frame;
  EXPECT_EQ(sizes[599], 32);
  // A size of 0 would keep a fill that steps by the block size, as ReferenceMosaic does, from ever
  // ending. Entry 0 is no frame and is left out.
  EXPECT_GE(*std::min_element(sizes.begin() + 1, sizes.end()), 1);
}

// The fill as a direct reading of its rule, byte by byte.
void ReferenceMosaic(const uint8_t* source, uint8_t* target, int bw, int bh) {
  for (int by = 0; by < 300; by += bh)
    for (int bx = 0; bx < 640; bx += bw) {
      const uint8_t v = source[640 * by + bx];
      for (int i = 0; i < bh; ++i)
        for (int j = 0; j < bw; ++j) {
          // The address is linear, so a block that crosses the right edge runs on into the next
          // row; only the end of the picture stops it.
          const int a = 640 * by + bx + 640 * i + j;
          if (a < 192000) target[a] = v;
        }
    }
}

class MosaicFillTest : public testing::TestWithParam<int> {};

TEST_P(MosaicFillTest, MatchesTheRuleIncludingRunOnBlocks) {
  const int size = GetParam();
  std::vector<uint8_t> source(192000);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i % 251 + i / 640);
  // The target is exactly one frame on the heap, so a write past it is caught.
  auto target = std::make_unique<uint8_t[]>(192000);
  std::vector<uint8_t> want(192000, 0);
  std::fill_n(target.get(), 192000, uint8_t{0});
  MosaicFill(source.data(), target.get(), size, size);
  ReferenceMosaic(source.data(), want.data(), size, size);
  for (int a = 0; a < 192000; ++a) ASSERT_EQ(target[a], want[a]) << "byte " << a;
}

// 1 is a plain copy, 17 and 33 are sizes the clock reaches, 639 to 641 lie around the row width,
// and 1300 covers the picture with a single block.
INSTANTIATE_TEST_SUITE_P(BlockSizes, MosaicFillTest,
                         testing::Values(1, 2, 3, 7, 16, 17, 33, 300, 639, 640, 641, 1300));

TEST(MosaicFill, SeventeenCarriesTheRightMostBlockIntoTheNextRowsStart) {
  std::vector<uint8_t> source(192000);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i % 251 + i / 640);
  std::vector<uint8_t> frame(192000);
  MosaicFill(source.data(), frame.data(), 17, 17);
  for (int by = 0; by < 300; by += 17) {
    const uint8_t rightMost = source[640 * by + 629];
    const uint8_t first = source[640 * by];
    for (int i = 0; i < 17 && by + i < 300; ++i)
      for (int c = 0; c < 17; ++c) {
        // The last block starts at 37 * 17 = 629, so 11 of its columns fit and 6 spill into the
        // row below, over the first block drawn earlier. Row i = 0 keeps its own value because the
        // next row of blocks is drawn after the spill.
        const uint8_t want = (i > 0 && c < 6) ? rightMost : first;
        ASSERT_EQ(frame[640 * (by + i) + c], want) << "row " << by + i << ", column " << c;
      }
  }
}

}  // namespace
