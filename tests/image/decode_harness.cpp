/*
 * Turns one decoder run into plain values a test can compare: a failure text, or copies of the
 * pixels and palette. DecodeBytes wraps the bytes in a stream and passes it to DecodeStream, which
 * decodes, checks that buffers exist exactly when there is no error, and frees them.
 */
#include "tests/image/decode_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "image/pcx_decoder.h"

namespace {

std::string Failure(const PcxDecoded& d) {
  if (d.error == PcxError::kNone) return "";
  if (d.error == PcxError::kWrongHeader)
    return "header " + std::to_string(d.header.manufacturer) + " " +
           std::to_string(d.header.version) + " " + std::to_string(d.header.bitsPerPixel) + " " +
           std::to_string(d.header.planes);
  char number[8];
  std::snprintf(number, sizeof number, "F%03d", PcxErrorNumber(d.error));
  // The parentheses build a std::string first; a char array cannot be added to a literal.
  if (d.error == PcxError::kBadMarker) return number + (" marker " + std::to_string(d.marker));
  return number;
}

}  // namespace

Decoded DecodeStream(FILE* file, int32_t size) {
  PcxDecoded d = DecodePcx(file, size);
  Decoded result;
  result.failure = Failure(d);
  // EXPECT is used because ASSERT cannot return from a function with a result.
  if (d.error == PcxError::kNone) {
    EXPECT_NE(d.pixels, nullptr);
    EXPECT_NE(d.palette, nullptr);
    result.pixels.assign(d.pixels, d.pixels + size);
    result.palette.assign(d.palette, d.palette + 768);
  } else {
    EXPECT_EQ(d.pixels, nullptr) << "a failed decode keeps no buffer";
    EXPECT_EQ(d.palette, nullptr) << "a failed decode keeps no buffer";
  }
  // Runs on both paths, as free accepts null.
  std::free(d.pixels);
  std::free(d.palette);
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
