// Cutting blocks out of pictures and drawing them with a key colour.
#include "image/blocks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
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

void CutBlock(const uint8_t* source, int32_t stride, uint8_t** block, int32_t x0, int32_t y0,
              int32_t x1, int32_t y1) {
  const int64_t w = int64_t{x1} - x0;
  const int64_t h = int64_t{y1} - y0;
  // One spare row and column beyond the w x h that are filled; a size that
  // is negative or does not fit cannot be allocated.
  int64_t bytes = 0;
  bool fits = !__builtin_mul_overflow(h + 1, w + 1, &bytes) && bytes >= 0;
  *block = fits ? static_cast<uint8_t*>(std::calloc(static_cast<size_t>(bytes) + 1, 1)) : nullptr;
  if (*block == nullptr) FailBlockMemory();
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
    for (int64_t j = 0; j < w; ++j)
      if (from[j] != key) to[j] = from[j];
  }
}
