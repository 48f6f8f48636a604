/*
 * Background writers for one band: both row bounds are inclusive, so bands that share no row can
 * run at once.
 */
#include "raster/frame_fill.h"

#include <cstring>

#include "raster/frame_buffers.h"
#include "video/video.h"

void ClearFrameRows(const void*, int32_t first, int32_t last) {
  // Rows 10..19 clear 6400 bytes from offset 6400.
  std::memset(BackBuffer + kFrameWidth * first, 0, size_t{kFrameWidth} * (last - first + 1));
}

void CopyFrameRows(const void* source, int32_t first, int32_t last) {
  std::memcpy(BackBuffer + kFrameWidth * first,
              static_cast<const uint8_t*>(source) + kFrameWidth * first,
              size_t{kFrameWidth} * (last - first + 1));
}
