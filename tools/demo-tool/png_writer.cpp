#include "tools/demo-tool/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/common/png_write.h"

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgb) {
  switch (WritePngRgb(path, width, height, rgb)) {
    case PngWrite::kWritten:
      return true;
    case PngWrite::kCannotOpen:
      std::fprintf(stderr, "demo-tool: cannot write '%s': %s\n", path.c_str(),
                   std::strerror(errno));
      return false;
    case PngWrite::kEncodingFailed:
      std::fprintf(stderr, "demo-tool: PNG encoding of '%s' failed\n", path.c_str());
      return false;
    case PngWrite::kCannotClose:
      std::fprintf(stderr, "demo-tool: writing '%s' failed: %s\n", path.c_str(),
                   std::strerror(errno));
      return false;
  }
  return false;
}
