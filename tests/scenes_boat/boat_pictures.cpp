/*
 * Generates the boat scenes' pictures from functions of row and column, so a test can compute an
 * expected pixel with the same function that made the file. Write evaluates such a function row by
 * row and stores the result as a PCX file with the shared palette. The value ranges are kept
 * apart, so a pixel's colour tells which picture it came from.
 */
#include "tests/scenes_boat/boat_pictures.h"

#include <functional>

#include "tests/support/pcx_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using PixelFunction = std::function<uint8_t(int row, int column)>;

// The right and bottom edges are exclusive: columns x0 to x1 - 1, rows y0 to y1 - 1.
bool InRect(int row, int column, int x0, int y0, int x1, int y1) {
  return column >= x0 && column < x1 && row >= y0 && row < y1;
}

void Write(const std::string& dir, const char* name, int width, int height,
           const PixelFunction& pixel) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) pixels.push_back(pixel(r, c));
  WriteFileUnder(dir, std::string("PICS/") + name,
                 MakePcx(width, height, pixels, BoatTestPalette()));
}

}  // namespace

std::vector<uint8_t> BoatTestPalette() {
  std::vector<uint8_t> palette;
  for (int i = 0; i < 256; ++i) {
    // Components are 6-bit values shifted up by two; the green levels are 0, 21, 42 and 63.
    palette.push_back(static_cast<uint8_t>((i & 63) << 2));
    palette.push_back(static_cast<uint8_t>(((i >> 6) * 21) << 2));
    palette.push_back(0);
  }
  return palette;
}

int BoatTestColourIndex(uint8_t r, uint8_t g, uint8_t b) {
  for (int i = 0; i < 256; ++i) {
    // Screen colours are scaled by 255 / 63, not shifted: index 100 has red 36, stored as 144 in
    // the file but matched here as 145.
    const int r6 = i & 63, g6 = (i >> 6) * 21;
    if (r == r6 * 255 / 63 && g == g6 * 255 / 63 && b == 0) return i;
  }
  return -1;
}

uint8_t PatternTexel(int row, int column) { return static_cast<uint8_t>((row * 5 + column) % 200); }

uint8_t InterludePixel(int row, int column) {
  return static_cast<uint8_t>(40 + (row / 20 + column / 64) % 8);
}

// Picture 0 uses 30, 60 to 75 and 80 to 95, picture 1 the same plus 100. None of these meets the
// interlude's 40 to 47 or the key 255.
uint8_t BubblePixel(int picture, int row, int column) {
  const int base = picture * 100;
  if (InRect(row, column, 220, 1, 360, 160))
    return (row + column) % 4 == 0 ? 255 : static_cast<uint8_t>(base + 60 + row % 16);
  if (InRect(row, column, 420, 1, 580, 160))
    return (row + column) % 3 == 0 ? 255 : static_cast<uint8_t>(base + 80 + column % 16);
  return static_cast<uint8_t>(base + 30);
}

void WriteBoatPictures(const std::string& dir) {
  // Values 200 to 207 lie above PatternTexel's highest, 199, so boat pixels stand out from the
  // pattern.
  const auto texture = [](int row, int column) {
    return static_cast<uint8_t>(kBoatColours + (row / 32 + column / 32) % 8);
  };
  Write(dir, "water256.pcx", 256, 256, [](int, int) { return kWaterTexel; });
  for (const char* name :
       {"boattxt.pcx", "sailbw.pcx", "sailbw2.pcx", "boattxt3.pcx", "sailtxt2.pcx", "boattxt2.pcx"})
    Write(dir, name, 256, 256, texture);
  Write(dir, "mat1.pcx", 256, 256, PatternTexel);
  Write(dir, "kors.pcx", 640, 300, [](int, int) { return kBackgroundColour; });
  Write(dir, "val.pcx", 640, 300, InterludePixel);
  Write(dir, "bubb1c.pcx", 640, 300,
        [](int row, int column) { return BubblePixel(0, row, column); });
  Write(dir, "bubb2c.pcx", 640, 300,
        [](int row, int column) { return BubblePixel(1, row, column); });
}
