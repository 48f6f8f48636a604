/*
 * Turns indexed and true-colour pictures into 8-bit RGB rows, produced on demand by a callback
 * that captures the picture by reference.
 */
#include "tools/artgen/png_writer.h"

#include <algorithm>
#include <cmath>

#include "services/png_write.h"

namespace artgen {

bool WritePng(const std::string& path, const Picture& picture) {
  const auto row = [&](int y, uint8_t* out) {
    for (int x = 0; x < picture.width; ++x) {
      const int index = picture.pixels[size_t(y) * picture.width + x];
      // Palette components lie in threes: index 5 reads bytes 15, 16 and 17.
      for (int c = 0; c < 3; ++c) out[x * 3 + c] = picture.palette[size_t(index * 3 + c)];
    }
  };
  return WritePngRows(path, picture.width, picture.height, row) == PngWrite::kWritten;
}

bool WriteRgbPng(const std::string& path, const RgbImage& image) {
  const auto row = [&](int y, uint8_t* out) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      const float components[3] = {p.r, p.g, p.b};
      // Clamping must precede the narrowing: an over-bright 1.2 would round to 306 and wrap to 50.
      for (int c = 0; c < 3; ++c)
        out[x * 3 + c] = uint8_t(std::lround(std::clamp(components[c], 0.0f, 1.0f) * 255));
    }
  };
  return WritePngRows(path, image.width, image.height, row) == PngWrite::kWritten;
}

}  // namespace artgen
