// libFuzzer target: the PCX decoder on any bytes, as an in-memory file.
// A load that fails ends the process through ExitProgram; here the exit
// handler throws instead, so the run goes on with the next input, and the
// buffers the decoder had allocated by then are freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/pcx_decoder.h"
#include "image/pcx_header.h"
#include "platform/process.h"

namespace {

struct ExitTaken {
  int code;
};

[[noreturn]] void ThrowExit(int code) { throw ExitTaken{code}; }

// Sized from the header as the pcx tool does, but at most 64 KiB so that a
// header asking for gigabytes still decodes quickly (cut at the buffer).
constexpr int64_t kMaxBufferBytes = int64_t{1} << 16;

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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetExitHandler(ThrowExit);
  // The decoder's messages would flood the fuzzer's own output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // fmemopen refuses an empty buffer; an empty file is a temporary one.
  FILE* file = size == 0 ? std::tmpfile() : fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  try {
    DecodePcxStream(file, "fuzz.pcx", &pixels, &palette, BufferSize(data, size));
  } catch (const ExitTaken&) {
  }
  std::fclose(file);
  std::free(pixels);
  std::free(palette);
  return 0;
}
