#include "scenes/mosaic_swirl_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine3d/real.h"
#include "platform/allocate.h"
#include "raster/row_bands.h"
#include "video/video.h"

namespace {

constexpr int32_t kSwirlCentre = 128;
constexpr double kSine640Factor = 0.0015625;  // 1/640
constexpr double kSine128Factor = 0.0078125;  // 1/128

void FillSine(float* table, double factor) {
  for (int32_t i = 0; i < kSwirlSineEntries; ++i)
    table[i] = static_cast<float>(std::sin(i * kTurn * factor));
}

}  // namespace

SwirlTables AllocateSwirlTables() {
  SwirlTables tables;
  tables.image = static_cast<uint8_t*>(AllocateOrQuit(kSwirlBytes, "swirl"));
  tables.angle = static_cast<int32_t*>(AllocateOrQuit(sizeof(int32_t) * kSwirlBytes, "swirl"));
  tables.sine640 = static_cast<float*>(AllocateOrQuit(sizeof(float) * kSwirlSineEntries, "swirl"));
  tables.sine128 = static_cast<float*>(AllocateOrQuit(sizeof(float) * kSwirlSineEntries, "swirl"));
  tables.intSqrt =
      static_cast<int32_t*>(AllocateOrQuit(sizeof(int32_t) * kSwirlSqrtEntries, "swirl"));
  tables.distance = static_cast<uint8_t*>(AllocateOrQuit(kSwirlBytes, "swirl"));
  return tables;
}

void FillSwirlTables(const SwirlTables& tables) {
  FillIntSqrtTable(tables.intSqrt, kSwirlSqrtEntries);
  FillSine(tables.sine640, kSine640Factor);
  FillSine(tables.sine128, kSine128Factor);
  for (int32_t j = 0; j < kSwirlSide; ++j) {
    const double y = j - kSwirlCentre;
    for (int32_t k = 0; k < kSwirlSide; ++k) {
      const double x = k - kSwirlCentre;
      tables.angle[kSwirlSide * j + k] = static_cast<int32_t>(70.0 * std::atan2(x, y));
    }
  }
  for (int32_t j = 0; j < kSwirlSide; ++j) {
    const int32_t y = j - kSwirlCentre;
    for (int32_t k = 0; k < kSwirlSide; ++k) {
      const int32_t x = k - kSwirlCentre;
      tables.distance[kSwirlSide * j + k] = static_cast<uint8_t>(tables.intSqrt[x * x + y * y]);
    }
  }
}

void FreeSwirlTables(SwirlTables* tables) {
  std::free(tables->image);
  std::free(tables->angle);
  std::free(tables->sine640);
  std::free(tables->sine128);
  std::free(tables->intSqrt);
  std::free(tables->distance);
  *tables = {};
}

// One block row at a time. Every row of it is the same run of block colours,
// 640 bytes plus what the right-most block spills into the next row. The
// rows are written bottom to top, so each row's spill lands on the row below
// after that row was written, as when the blocks are drawn one by one: the
// right-most colour in the first columns of all rows but the block row's
// first. Runs are cut at the end of the frame.
void MosaicFill(const uint8_t* source, uint8_t* target, int32_t bw, int32_t bh) {
  constexpr int32_t kRunBytes = 2 * kFrameWidth;
  uint8_t run[kRunBytes];
  for (int32_t by = 0; by < kFrameHeight; by += bh) {
    const uint8_t* blockRow = source + kFrameWidth * by;
    const int32_t lastBx = (kFrameWidth - 1) / bw * bw;
    const int32_t length = lastBx + bw;
    // A block wider than the frame is alone in its row: one colour.
    const bool single = length > kRunBytes;
    if (!single) {
      uint8_t v = 0;
      for (int32_t x = 0, nextBx = 0; x < length; ++x) {
        if (x == nextBx) {
          v = blockRow[x];
          nextBx += bw;
        }
        run[x] = v;
      }
    }
    for (int32_t i = std::min(bh, kFrameHeight - by) - 1; i >= 0; --i) {
      const int32_t start = kFrameWidth * (by + i);
      const size_t count = static_cast<size_t>(std::min(length, kFrameBytes - start));
      if (single)
        std::memset(target + start, blockRow[0], count);
      else
        std::memcpy(target + start, run, count);
    }
  }
}

int32_t AdvanceMosaicClock(MosaicClock* clock) {
  // The size control grows every sixth frame; frames 201 to 218 also take 2
  // off it each, which brings the blocks from 17 back to 1.
  constexpr int32_t kLastStep = 5;
  constexpr int32_t kShrinkAfter = 200;
  constexpr int32_t kShrinkUntil = 219;
  ++clock->step;
  ++clock->frame;
  if (clock->step > kLastStep) {
    clock->step = 0;
    ++clock->size;
  }
  if (clock->frame > kShrinkAfter && clock->frame < kShrinkUntil) clock->size -= 2;
  return clock->size / 2 + 1;
}

OverlaySpan OverlaySway(const float* sine640, int32_t frame) {
  const double w = sine640[frame] * 10.0;
  return {static_cast<int32_t>(w + 250.0), static_cast<int32_t>(w + 450.0)};
}

namespace {

constexpr int32_t kDistances = 182;

struct SwirlPass {
  const SwirlTables* tables;
  const uint8_t* texture;
  int32_t spiral[kDistances];
};

void BuildSwirlRows(const void* data, int32_t first, int32_t last) {
  const auto& pass = *static_cast<const SwirlPass*>(data);
  // The tables in locals: a byte store to the image may alias the record
  // that points to them, which would reload each pointer for every pixel.
  const uint8_t* distance = pass.tables->distance;
  const int32_t* angle = pass.tables->angle;
  uint8_t* image = pass.tables->image;
  const uint8_t* texture = pass.texture;
  const int32_t* spiral = pass.spiral;
  for (int32_t j = first; j <= last; ++j) {
    const int32_t row = kSwirlSide * j;
    for (int32_t k = 0; k < kSwirlSide; ++k) {
      const int32_t index = spiral[distance[row + k]] + angle[row + k];
      // Negative in the first 11 frames (down to -215): clamped to the
      // texture's first byte, never read from before it.
      image[row + k] = texture[std::clamp(index, 0, kSwirlBytes - 1)];
    }
  }
}

}  // namespace

// The distance term trunc(2 x SineTable128[frame] x distance) takes only the
// 182 values of the integer distance (0 to 181), so it is formed once per
// distance and frame, by the same double-precision product. The rows are
// built in bands.
void BuildSwirlImage(const SwirlTables& tables, const uint8_t* texture, int32_t frame,
                     int32_t offset) {
  SwirlPass pass = {&tables, texture, {}};
  const double twist = 2.0 * tables.sine128[frame];
  for (int32_t d = 0; d < kDistances; ++d)
    pass.spiral[d] = static_cast<int32_t>(twist * d) + offset;
  DrawInBands(kSwirlSide, BuildSwirlRows, &pass);
}

ZoomerStep ZoomerStepAt(const float* sine640, int32_t phase) {
  const double s = sine640[phase];
  const double c = sine640[phase + 160];  // a quarter period on: the cosine
  return {static_cast<int32_t>(4096.0 * s * s), static_cast<int32_t>(4096.0 * c * s)};
}

namespace {

#if defined(__SSE2__)

// Texel offsets of four columns: row (v >> 12) & 255 and column (u >> 12) &
// 255, the row's bits moved straight to bits 8..15.
__m128i ZoomerOffsets(__m128i u, __m128i v) {
  return _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 4), _mm_set1_epi32(0xFF00)),
                      _mm_and_si128(_mm_srli_epi32(u, 12), _mm_set1_epi32(0xFF)));
}

uint32_t GatherFour(const uint8_t* image, __m128i offsets) {
  return uint32_t{image[_mm_extract_epi16(offsets, 0)]} |
         uint32_t{image[_mm_extract_epi16(offsets, 2)]} << 8 |
         uint32_t{image[_mm_extract_epi16(offsets, 4)]} << 16 |
         uint32_t{image[_mm_extract_epi16(offsets, 6)]} << 24;
}

// Four columns at a time; u and v stay within a few million, so the 32-bit
// lanes hold what the column loop's integers hold.
void DrawZoomerRow(uint8_t* row, const uint8_t* image, int32_t u, int32_t v, ZoomerStep step) {
  __m128i us = _mm_set_epi32(u + 3 * step.a, u + 2 * step.a, u + step.a, u);
  __m128i vs = _mm_set_epi32(v - 3 * step.b, v - 2 * step.b, v - step.b, v);
  const __m128i du = _mm_set1_epi32(4 * step.a), dv = _mm_set1_epi32(4 * step.b);
  for (int32_t k = 0; k < kFrameWidth; k += 4) {
    const uint32_t texels = GatherFour(image, ZoomerOffsets(us, vs));
    std::memcpy(row + k, &texels, 4);
    us = _mm_add_epi32(us, du);
    vs = _mm_sub_epi32(vs, dv);
  }
}

#else

void DrawZoomerRow(uint8_t* row, const uint8_t* image, int32_t u, int32_t v, ZoomerStep step) {
  for (int32_t k = 0; k < kFrameWidth; ++k) {
    row[k] = image[kSwirlSide * ((v >> 12) & 255) + ((u >> 12) & 255)];
    u += step.a;
    v -= step.b;
  }
}

#endif

}  // namespace

// U and V are 12-bit fixed-point texel coordinates; the masks wrap them into
// the 256 x 256 image, so it repeats over the whole frame.
namespace {

struct ZoomerPass {
  uint8_t* target;
  const uint8_t* image;
  ZoomerStep step;
};

void DrawZoomerRows(const void* data, int32_t first, int32_t last) {
  const auto& pass = *static_cast<const ZoomerPass*>(data);
  for (int32_t r = first; r <= last; ++r)
    DrawZoomerRow(pass.target + kFrameWidth * r, pass.image, (r + 1) * pass.step.b,
                  (r + 1) * pass.step.a, pass.step);
}

}  // namespace

void DrawZoomer(uint8_t* target, const uint8_t* image, ZoomerStep step) {
  const ZoomerPass pass = {target, image, step};
  DrawInBands(kFrameHeight, DrawZoomerRows, &pass);
}
