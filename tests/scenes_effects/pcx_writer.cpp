/*
 * Builds a whole PCX file in a string: a 128-byte header, the encoded rows, the marker byte 12 and
 * the palette. Each row is encoded on its own, so no run crosses into the next one.
 */
#include "tests/scenes_effects/pcx_writer.h"

namespace {

// Low byte first: 639 becomes 127, then 2.
void PutWord(std::string* out, int value) {
  out->push_back(static_cast<char>(value & 255));
  out->push_back(static_cast<char>(value >> 8));
}

// Runs of up to 63 equal bytes; a single byte below 0xC0 is stored as is.
void EncodeRow(std::string* out, const uint8_t* row, int width) {
  for (int x = 0; x < width;) {
    int run = 1;
    while (x + run < width && run < 63 && row[x + run] == row[x]) ++run;
    // A single byte of 0xC0 or more needs a count byte too, or a reader would take it for one.
    if (run > 1 || row[x] >= 0xC0) out->push_back(static_cast<char>(0xC0 | run));
    out->push_back(static_cast<char>(row[x]));
    x += run;
  }
}

}  // namespace

std::string EncodeTestPcx(const TestPicture& picture) {
  std::string out;
  out += {10, 5, 1, 8};
  PutWord(&out, 0);
  PutWord(&out, 0);
  PutWord(&out, picture.width - 1);
  PutWord(&out, picture.height - 1);
  PutWord(&out, 72);
  PutWord(&out, 72);
  out.append(48, '\0');
  out.push_back('\0');
  out.push_back(1);
  PutWord(&out, picture.width);
  PutWord(&out, 1);
  out.append(128 - out.size(), '\0');
  for (int y = 0; y < picture.height; ++y)
    EncodeRow(&out, picture.pixels.data() + static_cast<size_t>(y) * picture.width, picture.width);
  out.push_back(12);
  out.append(picture.palette.begin(), picture.palette.end());
  return out;
}
