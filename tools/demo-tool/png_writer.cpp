#include "tools/demo-tool/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/platform.h"

bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "demo-tool: cannot write '%s'\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::fprintf(stderr, "demo-tool: PNG encoding of '%s' failed\n", path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgb + size_t(y) * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

void ScreenToRgb(const uint8_t* screen, const uint8_t* dac, bool aspect, uint8_t* rgb) {
  int rows = aspect ? 480 : kScreenHeight;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* src = screen + (y * kScreenHeight / rows) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint8_t* entry = dac + src[x] * 3;
      for (int c = 0; c < 3; ++c) *rgb++ = DacTo8Bit(entry[c]);
    }
  }
}
