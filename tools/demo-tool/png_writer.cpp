/*
 * Writes RGB or palette-indexed pictures to PNG files for the tool's commands, printing a message
 * on standard error when that fails and returning just true or false.
 */
#include "tools/demo-tool/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "services/png_write.h"

namespace {

// Two of the messages read errno, so nothing that could change it may come between the write and
// this call.
bool Report(const std::string& path, PngWrite result) {
  switch (result) {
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
  // Reached only by a value outside the four handled above, which counts as failure.
  return false;
}

}  // namespace

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgb) {
  return Report(path, WritePngRgb(path, width, height, rgb));
}

bool SavePngIndexed(const std::string& path, int width, int height, const uint8_t* palette,
                    const std::function<const uint8_t*(int y)>& row) {
  return Report(path, WritePngIndexed(path, width, height, palette, row));
}
