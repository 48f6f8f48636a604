// Files crafted the way broken PCX files have broken decoders: sizes that
// overflow, runs past every end, headers of other kinds of picture. Each one
// gives the result the decoder defines, with the decoder's buffer allocated
// to the exact size so that the sanitizers see any write beyond it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/image/decode_harness.h"
#include "tests/image/pcx_bytes.h"
#include "tests/support/case_name.h"

namespace {

struct CraftedCase {
  const char* what;
  std::string file;
  int32_t size;
  std::string failure;  // as the harness gives it, "" for a decode that succeeds
  int filled;           // leading buffer bytes expected to be `fill`
  uint8_t fill;
};

PcxFields Fields(uint16_t yMin, uint16_t yMax, uint16_t bytesPerLine) {
  PcxFields f;
  f.yMin = yMin;
  f.yMax = yMax;
  f.xMax = bytesPerLine ? static_cast<uint16_t>(bytesPerLine - 1) : 0;
  f.bytesPerLine = bytesPerLine;
  return f;
}

PcxFields WithHeader(uint8_t bits, uint8_t planes) {
  PcxFields f = Fields(0, 0, 2);
  f.bitsPerPixel = bits;
  f.planes = planes;
  return f;
}

std::string Runs(int count, int value) {
  std::string s;
  for (int i = 0; i < count; ++i) s += {static_cast<char>(0xFF), static_cast<char>(value)};
  return s;
}

std::vector<CraftedCase> Cases() {
  const std::string header = PcxHeaderBytes(Fields(0, 9, 16));
  return {
      {"BytesPerLine 0 decodes no pixel", PcxFile(Fields(0, 99, 0), Runs(4, 9)), 64, "", 64, 0},
      {"BytesPerLine 0xFFFF over 65536 rows fills the buffer and stops",
       PcxFile(Fields(0, 0xFFFF, 0xFFFF), Runs(70, 9)), 4096, "", 4096, 9},
      {"Ymax below Ymin decodes no row", PcxFile(Fields(5, 4, 8), Runs(1, 9)), 8, "", 8, 0},
      {"Ymin 0xFFFF and Ymax 0 decodes no row", PcxFile(Fields(0xFFFF, 0, 8), Runs(1, 9)), 8, "", 8,
       0},
      {"a run past the row stops at the row", PcxFile(Fields(0, 0, 3), Runs(1, 7)), 3, "", 3, 7},
      {"a run past the buffer stops at the buffer", PcxFile(Fields(0, 1, 64), Runs(1, 7)), 5, "", 5,
       7},
      {"a file shorter than 769 bytes cannot seek to its palette", header + std::string(100, '\1'),
       160, "F003", 0, 0},
      {"a palette block cut short leaves no marker in its place", header + std::string(641, '\1'),
       160, "F005 marker 10", 0, 0},
      {"a wrong marker is reported with its value", PcxFile(Fields(0, 0, 2), "", 0xAB), 2,
       "F005 marker 171", 0, 0},
      {"NPlanes 0 is another kind of picture", PcxFile(WithHeader(8, 0), ""), 2, "header 10 5 8 0",
       0, 0},
      {"NPlanes 3 is another kind of picture", PcxFile(WithHeader(8, 3), ""), 2, "header 10 5 8 3",
       0, 0},
      {"4 bits per pixel is another kind of picture", PcxFile(WithHeader(4, 1), ""), 2,
       "header 10 5 4 1", 0, 0},
      {"a file shorter than its header reads 255 for the rest", std::string("\x0A\x05", 2), 2,
       "header 10 5 255 255", 0, 0},
      {"an empty file reads 255 everywhere", "", 2, "header 255 255 255 255", 0, 0},
  };
}

class CraftedFile : public testing::TestWithParam<CraftedCase> {};

TEST_P(CraftedFile, GivesTheDefinedResult) {
  const CraftedCase& c = GetParam();
  Decoded d = DecodeBytes(c.file, c.size);
  EXPECT_EQ(d.failure, c.failure);
  if (!c.failure.empty()) return;
  ASSERT_EQ(d.pixels.size(), static_cast<size_t>(c.size));
  EXPECT_EQ(std::vector<uint8_t>(d.pixels.begin(), d.pixels.begin() + c.filled),
            std::vector<uint8_t>(static_cast<size_t>(c.filled), c.fill));
}

INSTANTIATE_TEST_SUITE_P(Cases, CraftedFile, testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(CraftedFile, AFileOfManyRowsIsDecodedAtTheFullBufferSize) {
  // 65536 rows of 65535 bytes ask for about 4 GiB; the buffer is what the
  // caller asked for, and decoding past the file's data fills it with 255.
  Decoded d = DecodeBytes(PcxFile(Fields(0, 0xFFFF, 0xFFFF), ""), 200000);
  ASSERT_EQ(d.failure, "");
  EXPECT_EQ(std::vector<uint8_t>(d.pixels.end() - 1000, d.pixels.end()),
            std::vector<uint8_t>(1000, 255));
}

// A stream that accepts every seek, as some devices do, and holds only a
// header: the palette marker is read at the end of the data.
struct AnySeek {
  std::string bytes;
  int64_t position = 0;
};

ssize_t AnySeekRead(void* cookie, char* buffer, size_t size) {
  auto* s = static_cast<AnySeek*>(cookie);
  if (s->position < 0 || s->position >= static_cast<int64_t>(s->bytes.size())) return 0;
  size_t n = std::min(size, s->bytes.size() - static_cast<size_t>(s->position));
  std::memcpy(buffer, s->bytes.data() + s->position, n);
  s->position += static_cast<int64_t>(n);
  return static_cast<ssize_t>(n);
}

int AnySeekSeek(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<AnySeek*>(cookie);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? s->position
                                      : static_cast<int64_t>(s->bytes.size());
  // A seek before the start lands at the end, where every read finds nothing.
  int64_t target = base + *offset;
  s->position = target < 0 ? static_cast<int64_t>(s->bytes.size()) : target;
  *offset = s->position;
  return 0;
}

TEST(CraftedFile, AMarkerPositionAtTheEndOfTheFileReads255) {
  AnySeek stream{PcxHeaderBytes(Fields(0, 0, 2))};
  FILE* file =
      fopencookie(&stream, "rb", cookie_io_functions_t{AnySeekRead, nullptr, AnySeekSeek, nullptr});
  ASSERT_NE(file, nullptr);
  Decoded d = DecodeStream(file, 2);
  std::fclose(file);
  EXPECT_EQ(d.failure, "F005 marker 255");
}

}  // namespace
