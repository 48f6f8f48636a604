#include "tools/artgen/pcx_writer.h"

#include <algorithm>
#include <cstdio>

namespace artgen {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kMaxRun = 63;
constexpr uint8_t kRunFlag = 0xC0;
constexpr uint8_t kPaletteMarker = 12;

void Put16(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t((value >> 8) & 0xFF);
}

void WriteHeader(std::vector<uint8_t>& out, const Picture& picture) {
  out.assign(kHeaderSize, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version 5: 256-colour palette at the end
  out[2] = 1;   // run-length encoded
  out[3] = 8;   // bits per pixel
  Put16(out, 8, picture.width - 1);
  Put16(out, 10, picture.height - 1);
  Put16(out, 12, 72);
  Put16(out, 14, 72);
  out[65] = 1;  // one plane
  Put16(out, 66, PcxBytesPerLine(picture.width));
  Put16(out, 68, 1);  // colour palette
}

// A run never crosses a row end; a single byte of 192 or more must be
// written as a run of one, since its top bits would read as a count.
void EncodeRow(std::vector<uint8_t>& out, const uint8_t* row, int length) {
  int x = 0;
  while (x < length) {
    uint8_t value = row[x];
    int run = 1;
    while (x + run < length && run < kMaxRun && row[x + run] == value) ++run;
    if (run > 1 || value >= kRunFlag) out.push_back(uint8_t(kRunFlag | run));
    out.push_back(value);
    x += run;
  }
}

}  // namespace

int PcxBytesPerLine(int width) { return (width + 1) & ~1; }

std::vector<uint8_t> EncodePcx(const Picture& picture) {
  std::vector<uint8_t> out;
  WriteHeader(out, picture);
  const int stride = PcxBytesPerLine(picture.width);
  std::vector<uint8_t> row(size_t(stride), 0);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* source = picture.pixels.data() + size_t(y) * picture.width;
    std::copy(source, source + picture.width, row.begin());
    EncodeRow(out, row.data(), stride);
  }
  out.push_back(kPaletteMarker);
  out.insert(out.end(), picture.palette.begin(), picture.palette.end());
  return out;
}

bool WritePcxFile(const std::string& path, const Picture& picture) {
  const std::vector<uint8_t> bytes = EncodePcx(picture);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace artgen
