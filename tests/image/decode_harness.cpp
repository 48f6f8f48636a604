#include "tests/image/decode_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "image/pcx_decoder.h"
#include "platform/process.h"

namespace {

struct ExitTaken {
  int code;
};

[[noreturn]] void ThrowExit(int code) { throw ExitTaken{code}; }

}  // namespace

Decoded DecodeStream(FILE* file, int32_t size) {
  Decoded result;
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  SetExitHandler(ThrowExit);
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  try {
    DecodePcxStream(file, "test.pcx", &pixels, &palette, size);
  } catch (const ExitTaken& exit) {
    result.exitCode = exit.code;
  }
  std::fflush(stdout);
  result.out = testing::internal::GetCapturedStdout();
  SetExitHandler(nullptr);
  if (pixels) result.pixels.assign(pixels, pixels + size);
  if (palette) result.palette.assign(palette, palette + 768);
  std::free(pixels);
  std::free(palette);
  return result;
}

Decoded DecodeBytes(const std::string& bytes, int32_t size) {
  // fmemopen refuses an empty buffer; a file of no bytes is an empty temporary file.
  FILE* file = bytes.empty() ? std::tmpfile()
                             : fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (file == nullptr) {
    ADD_FAILURE() << "cannot open the bytes as a stream";
    return {};
  }
  Decoded result = DecodeStream(file, size);
  std::fclose(file);
  return result;
}
