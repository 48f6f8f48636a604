// The PCX encoder against the program's decoder, on pictures made to hit
// the encoder's corners, and the ramp painter's rounding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "image/pcx_decoder.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tools/artgen/pcx_writer.h"
#include "tools/artgen/ramp.h"

namespace {

struct Case {
  const char* what;
  int width, height;
  // Called twice per pixel: to fill the encoder's input and again for the value expected after
  // decoding.
  uint8_t (*pixel)(int x, int y);
};

// Width 5 needs padding to reach an even stride. Values from 192 to 223 have both top bits set, so
// even a lone one has to be written as a run of one. In the 200 pixel rows, 130 equal bytes exceed
// the 63 a run can count and need 63 + 63 + 4. At width 64, rows 0 and 1 share the value 200, so a
// run could spill over the row end.
const Case kCases[] = {
    {"odd width padded", 5, 3, [](int x, int y) { return uint8_t(x + 10 * y); }},
    {"bytes with the run bits", 16, 2, [](int x, int y) { return uint8_t(192 + x + 16 * y); }},
    {"runs longer than 63", 200, 2, [](int x, int) { return uint8_t(x < 130 ? 255 : 7); }},
    {"runs end at the row end", 64, 4, [](int, int y) { return uint8_t(y < 2 ? 200 : 1); }},
    {"one pixel", 1, 1, [](int, int) { return uint8_t(193); }},
};

class Encoder : public testing::TestWithParam<Case> {};

TEST_P(Encoder, DecodesToThePicture) {
  const Case& c = GetParam();
  artgen::Picture picture = artgen::MakePicture(c.width, c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) picture.pixels[size_t(y) * c.width + x] = c.pixel(x, y);
  // The product wraps at 256 (byte 37 gives 259, stored as 3) and neighbouring bytes differ, so
  // shifted or swapped channels show.
  for (int i = 0; i < 768; ++i) picture.palette[size_t(i)] = uint8_t(i * 7);
  const std::vector<uint8_t> bytes = artgen::EncodePcx(picture);
  // The 128 byte header and 769 byte palette block must both fit, which also keeps size() - 769
  // below from wrapping.
  ASSERT_GE(bytes.size(), 128u + 769u);
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[1], 5);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[3], 8);
  EXPECT_EQ(bytes[65], 1);
  EXPECT_EQ(bytes[bytes.size() - 769], 12);

  TempDir dir;
  const std::string path = dir.path + "/picture.pcx";
  ASSERT_TRUE(artgen::WritePcxFile(path, picture));
  const int stride = artgen::PcxBytesPerLine(c.width);
  EXPECT_EQ(stride % 2, 0);
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  // One spare row shows that decoding stops where the picture does.
  const int size = stride * (c.height + 1);
  LoadPcxPath(&pixels, path.c_str(), &palette, size);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x)
      ASSERT_EQ(pixels[y * stride + x], c.pixel(x, y)) << c.what << " at " << x << ", " << y;
    for (int x = c.width; x < stride; ++x) EXPECT_EQ(pixels[y * stride + x], 0) << c.what << " pad";
  }
  EXPECT_EQ(std::memcmp(palette, picture.palette.data(), 768), 0);
  std::free(pixels);
  std::free(palette);
}

INSTANTIATE_TEST_SUITE_P(Corners, Encoder, testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(Encoder, RunsNeverCrossARow) {
  artgen::Picture picture = artgen::MakePicture(4, 3, 9);  // one colour throughout
  const std::vector<uint8_t> bytes = artgen::EncodePcx(picture);
  const std::vector<uint8_t> data(bytes.begin() + 128, bytes.end() - 769);
  // 0xC4 is the run marker 0xC0 plus a count of 4, one pair for each row; joined, the twelve equal
  // pixels would give 0xCC, 9.
  EXPECT_EQ(data, (std::vector<uint8_t>{0xC4, 9, 0xC4, 9, 0xC4, 9}));
}

// Error diffusion keeps the mean of a field that falls between two entries.
TEST(Ramp, ShadesFieldsOntoTheirEntries) {
  artgen::Palette palette{};
  artgen::FillRamp(palette, 10, 20, {{0, artgen::Hex(0x000000)}, {1, artgen::Hex(0xffffff)}});
  // An entry takes three bytes, so entry 10 starts at byte 30 and entry 20 at byte 60.
  EXPECT_EQ(palette[30], 0);
  EXPECT_EQ(palette[60], 255);
  // The expected mean is 10 + 10t with t held to 0..1: 0.25 gives 12.5 and -1 gives 10.
  const struct {
    float t, meanIndex;
  } kLevels[] = {{0, 10}, {1, 20}, {0.5f, 15}, {0.25f, 12.5f}, {-1, 10}, {2, 20}};
  for (const auto& level : kLevels) {
    const artgen::Picture p =
        artgen::ShadeRamp(artgen::MakeField(64, 64, level.t), palette, 10, 20);
    double sum = 0;
    for (uint8_t v : p.pixels) {
      ASSERT_GE(v, 10);
      ASSERT_LE(v, 20);
      sum += v;
    }
    // Plain rounding would put the whole 12.5 field on 12 or 13 and miss by 0.5, ten times the
    // tolerance.
    EXPECT_NEAR(sum / double(p.pixels.size()), level.meanIndex, 0.05) << "t = " << level.t;
  }
}

}  // namespace
