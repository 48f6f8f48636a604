// The run-length decoder and the palette: the edge cases of the format the
// show reads, each decoded in this process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/image/decode_harness.h"
#include "tests/image/pcx_bytes.h"
#include "tests/support/case_name.h"

namespace {

std::string Hex(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

std::vector<uint8_t> Row(std::initializer_list<int> bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(PcxDecode, APictureDecodesToItsPixelsAndPalette) {
  const std::vector<uint8_t> pixels = TestPixels(6, 5);
  Decoded d = DecodeBytes(PicturePcx(6, 5, pixels), 30);
  ASSERT_EQ(d.failure, "");
  EXPECT_EQ(d.pixels, pixels);
  EXPECT_EQ(d.palette, TestPalette());
}

// Every case is one picture of `rows` rows at `stride` bytes per row, built
// from raw data bytes, and the buffer the decoder should leave.
struct RleCase {
  const char* what;
  uint8_t encoding;
  int stride;
  int rows;
  std::string data;
  int32_t size;
  std::vector<uint8_t> expected;
};

class RleDecoding : public testing::TestWithParam<RleCase> {};

TEST_P(RleDecoding, GivesTheBufferTheFormatDefines) {
  const RleCase& c = GetParam();
  PcxFields fields = PictureFields(c.stride, c.rows, c.stride);
  fields.encoding = c.encoding;
  Decoded d = DecodeBytes(PcxFile(fields, c.data), c.size);
  ASSERT_EQ(d.failure, "");
  EXPECT_EQ(d.pixels, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RleDecoding,
    testing::Values(
        RleCase{"encoding 0 is still run-length data", 0, 4, 1, Hex({0xC3, 7, 9}), 4,
                Row({7, 7, 7, 9})},
        RleCase{"a run is cut at the row end and the next row starts with the next byte", 1, 3, 2,
                Hex({0xC5, 4, 1, 2, 3}), 6, Row({4, 4, 4, 1, 2, 3})},
        RleCase{"a count of 0 takes its value byte and writes nothing", 1, 2, 1,
                Hex({0xC0, 0x55, 1, 2}), 2, Row({1, 2})},
        RleCase{"a literal of 191 is a pixel", 1, 2, 1, Hex({191, 0xC1, 192}), 2, Row({191, 192})},
        RleCase{"a buffer smaller than the picture ends the decoding in a run", 1, 4, 2,
                Hex({1, 2, 3, 4, 0xFF, 8}), 6, Row({1, 2, 3, 4, 8, 8})},
        RleCase{"a buffer that ends inside a row drops the rest of the row", 1, 4, 1,
                Hex({1, 2, 3, 4}), 3, Row({1, 2, 3})},
        RleCase{"a buffer larger than the picture keeps 0 beyond it", 1, 2, 1, Hex({5, 6}), 4,
                Row({5, 6, 0, 0})},
        RleCase{"short data reads on into the palette block", 1, 4, 2, Hex({1, 2}), 8,
                Row({1, 2, 12, 0, 7, 14, 21, 28})}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(PcxDecode, AnOddWidthIsStoredAtThePaddedStride) {
  // Three columns in rows of 8 bytes: each row starts at a multiple of 8.
  std::vector<uint8_t> rows(16, 0);
  for (int r = 0; r < 2; ++r)
    for (int x = 0; x < 3; ++x) rows[r * 8 + x] = static_cast<uint8_t>(10 * r + x + 1);
  Decoded d = DecodeBytes(PcxFile(PictureFields(3, 2, 8), EncodePcxRows(rows, 8)), 16);
  ASSERT_EQ(d.failure, "");
  EXPECT_EQ(d.pixels, rows);
}

TEST(PcxDecode, PastTheEndOfTheFileEveryByteIsColour255) {
  // 769 bytes of palette block can fill at most 385 rows of 4.
  const int rows = 500;
  Decoded d = DecodeBytes(PcxFile(PictureFields(4, rows, 4), ""), 4 * rows);
  ASSERT_EQ(d.failure, "");
  EXPECT_EQ(d.pixels[0], 12);  // the marker, read as a pixel
  EXPECT_EQ(std::vector<uint8_t>(d.pixels.end() - 400, d.pixels.end()),
            std::vector<uint8_t>(400, 255));
}

TEST(PcxDecode, ACountByteAtTheEndOfTheFileTakes255AsItsValue) {
  // The whole palette block is the data of one row; its last byte is a run of 3.
  std::vector<uint8_t> palette(768, 1);
  palette[767] = 0xC3;
  std::string file = PcxHeaderBytes(PictureFields(771, 1, 771)) + PaletteBlock(12, palette);
  Decoded d = DecodeBytes(file, 771);
  ASSERT_EQ(d.failure, "");
  std::vector<uint8_t> expected(771, 1);
  expected[0] = 12;
  expected[768] = expected[769] = expected[770] = 255;
  EXPECT_EQ(d.pixels, expected);
}

TEST(PcxDecode, ThePaletteIsTheLast768BytesWhateverPrecedesThem) {
  // The data runs into the palette block; the palette still comes from the end.
  Decoded d = DecodeBytes(PcxFile(PictureFields(64, 4, 64), Hex({0xFF, 0xC8, 0xFF, 0xC8})), 256);
  ASSERT_EQ(d.failure, "");
  EXPECT_EQ(d.palette, TestPalette());
}

}  // namespace
