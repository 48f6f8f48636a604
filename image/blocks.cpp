// Cutting blocks out of pictures and drawing them with a key colour.
#include "image/blocks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/keys.h"
#include "platform/process.h"
#include "video/video.h"

namespace {

constexpr int64_t kTargetStride = 640;  // bytes per row of the frames blocks are drawn into

[[noreturn]] void FailBlockMemory() {
  SetTextMode();
  std::printf("Error: Can not allocate memory\n");
  std::fflush(stdout);
  PlatformWaitKeyConsole();
  ExitProgram(3);
}

}  // namespace

int64_t CutBlockBytes(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const int64_t w = int64_t{x1} - x0;
  const int64_t h = int64_t{y1} - y0;
  int64_t area = 0;
  int64_t bytes = 0;
  if (__builtin_mul_overflow(h + 1, w + 1, &area) || __builtin_add_overflow(area, 1, &bytes))
    return -1;
  return bytes;
}

void CutBlock(const uint8_t* source, int32_t stride, uint8_t** block, int32_t x0, int32_t y0,
              int32_t x1, int32_t y1) {
  const int64_t w = int64_t{x1} - x0;
  const int64_t h = int64_t{y1} - y0;
  // A negative size is a request no allocator grants; a size of 0 still
  // gets a block of its own.
  const int64_t bytes = CutBlockBytes(x0, y0, x1, y1);
  *block = bytes < 0
               ? nullptr
               : static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes > 0 ? bytes : 1), 1));
  if (*block == nullptr) FailBlockMemory();
  // Rows of no width are copied as nothing rather than as a negative length.
  if (w <= 0) return;
  for (int64_t i = 0; i < h; ++i)
    std::memcpy(*block + i * w, source + (y0 + i) * stride + x0, static_cast<size_t>(w));
}

void PutBlockKeyed(uint8_t* target, const uint8_t* block, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1, int32_t key) {
  const int64_t w = int64_t{x1} - x0;
  const int64_t h = int64_t{y1} - y0;
  for (int64_t i = 0; i < h; ++i) {
    const uint8_t* from = block + i * w;
    uint8_t* to = target + (y0 + i) * kTargetStride + x0;
    // Every byte is stored, the key's with the target's own value: a store
    // on a condition keeps the compiler from drawing 16 columns at a time.
    for (int64_t j = 0; j < w; ++j) to[j] = from[j] != key ? from[j] : to[j];
  }
}

void PutBlock(uint8_t* target, const uint8_t* block, int32_t x0, int32_t y0, int32_t x1,
              int32_t y1) {
  const int64_t w = int64_t{x1} - x0;
  const int64_t h = int64_t{y1} - y0;
  if (w <= 0) return;
  for (int64_t i = 0; i < h; ++i)
    std::memcpy(target + (y0 + i) * kTargetStride + x0, block + i * w, static_cast<size_t>(w));
}
