// An indexed picture as the show's files hold it: one palette index per
// byte, rows top to bottom, and a 256-entry palette of 8-bit components.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

using Palette = std::array<uint8_t, 768>;  // 256 x (red, green, blue), 0..255

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indices, row-major
  Palette palette{};
};

inline Picture MakePicture(int width, int height, uint8_t fill = 0) {
  return Picture{width, height, std::vector<uint8_t>(size_t(width) * height, fill), Palette{}};
}

}  // namespace artgen
