// libFuzzer target: the PCX decoder on any bytes, as an in-memory file. The
// decoder reports its failures instead of ending the process, so every input
// runs to its end here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/pcx_decoder.h"
#include "image/pcx_header.h"

namespace {

// Sized from the header as the pcx tool does, but at most the largest buffer
// the show decodes a picture into (the greetings, 256 x 1280), so that its
// own pictures decode whole and a header asking for gigabytes still decodes
// quickly (cut at the buffer).
constexpr int64_t kMaxBufferBytes = 256 * 1280;

int32_t BufferSize(const uint8_t* data, size_t size) {
  uint8_t bytes[kPcxHeaderBytes];
  std::memset(bytes, 255, sizeof bytes);
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  PcxHeader header = ParsePcxHeader(bytes);
  int64_t wanted = int64_t{header.bytesPerLine} * PcxRowCount(header);
  if (wanted < 1) return 1;
  return static_cast<int32_t>(wanted < kMaxBufferBytes ? wanted : kMaxBufferBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // fmemopen refuses an empty buffer; an empty file is a temporary one.
  FILE* file = size == 0 ? std::tmpfile() : fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  PcxDecoded decoded = DecodePcx(file, BufferSize(data, size));
  std::fclose(file);
  std::free(decoded.pixels);
  std::free(decoded.palette);
  return 0;
}
