#include "tools/artgen/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace artgen {
namespace {

// Rows of 8-bit RGB, produced on demand by row(y, bytes).
template <typename Row>
bool WriteRows(const std::string& path, int width, int height, Row row) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> bytes(size_t(width) * 3);
  for (int y = 0; y < height; ++y) {
    row(y, bytes.data());
    png_write_row(png, bytes.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
  return WriteRows(path, picture.width, picture.height, [&](int y, png_byte* out) {
    for (int x = 0; x < picture.width; ++x) {
      const int index = picture.pixels[size_t(y) * picture.width + x];
      for (int c = 0; c < 3; ++c) out[x * 3 + c] = picture.palette[size_t(index * 3 + c)];
    }
  });
}

bool WriteRgbPng(const std::string& path, const RgbImage& image) {
  return WriteRows(path, image.width, image.height, [&](int y, png_byte* out) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      const float components[3] = {p.r, p.g, p.b};
      for (int c = 0; c < 3; ++c)
        out[x * 3 + c] = png_byte(std::lround(std::clamp(components[c], 0.0f, 1.0f) * 255));
    }
  });
}

}  // namespace artgen
