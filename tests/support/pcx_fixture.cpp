/*
 * Builds a complete PCX file in memory: a 128-byte header, the run-length encoded rows, then a
 * marker byte and the palette. MakePcx first copies the pixels into rows of even length, and the
 * header must state that same length for a reader to split the decoded data into lines.
 */
#include "tests/support/pcx_fixture.h"

namespace {

void Put16(std::string* out, int value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>((value >> 8) & 0xFF));
}

std::string Header(int width, int height, int bytesPerLine) {
  std::string h;
  h += '\x0A';
  h += '\x05';
  h += '\x01';
  h += '\x08';
  Put16(&h, 0);
  Put16(&h, 0);
  // The header holds the last column and row, not the size: a width of 320 is stored as 319.
  Put16(&h, width - 1);
  Put16(&h, height - 1);
  Put16(&h, 72);
  Put16(&h, 72);
  h.append(48, '\0');
  h += '\0';
  h += '\x01';
  Put16(&h, bytesPerLine);
  Put16(&h, 1);
  h.resize(128, '\0');
  return h;
}

}  // namespace

std::string EncodePcxRows(const std::vector<uint8_t>& rows, int stride) {
  std::string data;
  for (size_t start = 0; start < rows.size(); start += stride) {
    for (size_t x = start; x < start + stride;) {
      const uint8_t value = rows[x];
      size_t run = 1;
      while (x + run < start + stride && run < 63 && rows[x + run] == value) ++run;
      // A byte with its top two bits set is a count, with the run length in the low six bits,
      // hence the limit of 63. Five bytes of 07 become C5 07. A single C8 would be taken for a
      // count, so it is written as a run of one: C1 C8.
      if (run > 1 || value >= 0xC0) data += static_cast<char>(0xC0 | run);
      data += static_cast<char>(value);
      x += run;
    }
  }
  return data;
}

std::string MakePcx(int width, int height, const std::vector<uint8_t>& pixels,
                    std::vector<uint8_t> palette) {
  // Lines are stored at an even length, the odd column padded with 0.
  const int bytesPerLine = width + (width & 1);
  std::vector<uint8_t> rows(static_cast<size_t>(bytesPerLine) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rows[static_cast<size_t>(y) * bytesPerLine + x] = pixels[static_cast<size_t>(y) * width + x];
  // Dividing by 3 gives an entry three equal channels: bytes 30 to 32, entry 10, are all 10.
  if (palette.empty())
    for (int i = 0; i < 768; ++i) palette.push_back(static_cast<uint8_t>(i / 3));
  std::string file = Header(width, height, bytesPerLine) + EncodePcxRows(rows, bytesPerLine);
  file += '\x0C';
  file.append(palette.begin(), palette.end());
  return file;
}
