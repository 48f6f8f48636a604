// The palette path: the DAC's write protocol and the 8-to-6-bit reduction.
#include <gtest/gtest.h>

#include <array>

#include "platform/screen.h"
#include "video/video.h"

namespace {

// Entries lie three bytes apiece, red first, so entry 10 is bytes 30 to 32; i must stay within 0
// to 255.
std::array<int, 3> Entry(int i) {
  const uint8_t* dac = DacEntries();
  return {dac[i * 3], dac[i * 3 + 1], dac[i * 3 + 2]};
}

TEST(Dac, IndexThenThreeBytesSetsOneEntryAndMovesOn) {
  DacWriteIndex(10);
  // Seven bytes fill entries 10 and 11 and the red of 12, leaving that entry unfinished for the
  // new index below to restart.
  for (uint8_t v : {1, 2, 3, 4, 5, 6, 7}) DacWriteData(v);
  EXPECT_EQ(Entry(10), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(11), (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(Entry(12)[0], 7);
  DacWriteIndex(12);  // a new index restarts at red
  DacWriteData(9);
  EXPECT_EQ(Entry(12)[0], 9);
}

TEST(Dac, IndexWrapsFrom255ToZero) {
  DacWriteIndex(255);
  // The second three bytes must land in entry 0, not past the 768th byte.
  for (uint8_t v : {30, 31, 32, 40, 41, 42}) DacWriteData(v);
  EXPECT_EQ(Entry(255), (std::array<int, 3>{30, 31, 32}));
  EXPECT_EQ(Entry(0), (std::array<int, 3>{40, 41, 42}));
}

struct Reduction {
  uint8_t in;
  int out;
};

class PaletteReduction : public testing::TestWithParam<Reduction> {};

TEST_P(PaletteReduction, KeepsTheTopSixBits) {
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) palette[i] = GetParam().in;
  SetPalette(palette);
  for (int i : {0, 17, 255})
    EXPECT_EQ(Entry(i), (std::array<int, 3>{GetParam().out, GetParam().out, GetParam().out}));
}

// The low two bits are dropped, as in in / 4: 3 gives 0, 4 gives 1.
INSTANTIATE_TEST_SUITE_P(Values, PaletteReduction,
                         testing::Values(Reduction{255, 63}, Reduction{3, 0}, Reduction{4, 1},
                                         Reduction{128, 32}));

TEST(Dac, SixBitsShowAsFullRangeIntensity) {
  EXPECT_EQ(DacTo8Bit(63), 255);
  EXPECT_EQ(DacTo8Bit(0), 0);
  // 32 * 255 / 63 is about 129.5, so 129 holds the scaling to rounding down.
  EXPECT_EQ(DacTo8Bit(32), 129);
}

}  // namespace
