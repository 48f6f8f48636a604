#include "scenes/mosaic_swirl_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/inject.h"
#include "platform/process.h"

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 300;
constexpr int32_t kFrameBytes = kWidth * kHeight;
constexpr int32_t kSwirlCentre = 128;
constexpr double kTurn = 6.28318527;
constexpr double kSine640Factor = 0.0015625;  // 1/640
constexpr double kSine128Factor = 0.0078125;  // 1/128

void* AllocateOrQuit(size_t bytes) {
  void* buffer = FailureInjected("swirl") ? nullptr : std::malloc(bytes);
  if (buffer == nullptr) {
    std::printf("Ditt minne suger!");
    ExitProgram(1);
  }
  return buffer;
}

void FillSine(float* table, double factor) {
  for (int32_t i = 0; i < kSwirlSineEntries; ++i)
    table[i] = static_cast<float>(std::sin(i * kTurn * factor));
}

}  // namespace

SwirlTables AllocateSwirlTables() {
  SwirlTables tables;
  tables.image = static_cast<uint8_t*>(AllocateOrQuit(kSwirlBytes));
  tables.angle = static_cast<int32_t*>(AllocateOrQuit(sizeof(int32_t) * kSwirlBytes));
  tables.sine640 = static_cast<float*>(AllocateOrQuit(sizeof(float) * kSwirlSineEntries));
  tables.sine128 = static_cast<float*>(AllocateOrQuit(sizeof(float) * kSwirlSineEntries));
  tables.intSqrt = static_cast<int32_t*>(AllocateOrQuit(sizeof(int32_t) * kSwirlSqrtEntries));
  return tables;
}

void FillSwirlTables(const SwirlTables& tables) {
  for (int32_t n = 0; n < kSwirlSqrtEntries; ++n)
    tables.intSqrt[n] = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
  FillSine(tables.sine640, kSine640Factor);
  FillSine(tables.sine128, kSine128Factor);
  for (int32_t j = 0; j < kSwirlSide; ++j) {
    const double y = j - kSwirlCentre;
    for (int32_t k = 0; k < kSwirlSide; ++k) {
      const double x = k - kSwirlCentre;
      tables.angle[kSwirlSide * j + k] = static_cast<int32_t>(70.0 * std::atan2(x, y));
    }
  }
}

void FreeSwirlTables(SwirlTables* tables) {
  std::free(tables->image);
  std::free(tables->angle);
  std::free(tables->sine640);
  std::free(tables->sine128);
  std::free(tables->intSqrt);
  *tables = {};
}

// Each row of a block is a run of consecutive bytes, so it is one fill; a run
// that passes the end of the frame is cut there.
void MosaicFill(const uint8_t* source, uint8_t* target, int32_t bw, int32_t bh) {
  for (int32_t by = 0; by < kHeight; by += bh) {
    for (int32_t bx = 0; bx < kWidth; bx += bw) {
      const int32_t corner = kWidth * by + bx;
      const uint8_t v = source[corner];
      for (int32_t i = 0; i < bh; ++i) {
        const int32_t start = corner + kWidth * i;
        if (start >= kFrameBytes) break;
        std::memset(target + start, v, static_cast<size_t>(std::min(bw, kFrameBytes - start)));
      }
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

void BuildSwirlImage(const SwirlTables& tables, const uint8_t* texture, int32_t frame,
                     int32_t offset) {
  const double twist = 2.0 * tables.sine128[frame];
  for (int32_t j = 0; j < kSwirlSide; ++j) {
    const int32_t y = j - kSwirlCentre;
    const int32_t row = kSwirlSide * j;
    for (int32_t k = 0; k < kSwirlSide; ++k) {
      const int32_t x = k - kSwirlCentre;
      const int32_t r = static_cast<int32_t>(twist * tables.intSqrt[x * x + y * y]);
      const int32_t index = r + offset + tables.angle[row + k];
      tables.image[row + k] = texture[std::clamp(index, 0, kSwirlBytes - 1)];
    }
  }
}

ZoomerStep ZoomerStepAt(const float* sine640, int32_t phase) {
  const double s = sine640[phase];
  const double c = sine640[phase + 160];  // a quarter period on: the cosine
  return {static_cast<int32_t>(4096.0 * s * s), static_cast<int32_t>(4096.0 * c * s)};
}

// U and V are 12-bit fixed-point texel coordinates; the masks wrap them into
// the 256 x 256 image, so it repeats over the whole frame.
void DrawZoomer(uint8_t* target, const uint8_t* image, ZoomerStep step) {
  for (int32_t r = 0; r < kHeight; ++r) {
    int32_t u = (r + 1) * step.b;
    int32_t v = (r + 1) * step.a;
    uint8_t* row = target + kWidth * r;
    for (int32_t k = 0; k < kWidth; ++k) {
      row[k] = image[kSwirlSide * ((v >> 12) & 255) + ((u >> 12) & 255)];
      u += step.a;
      v -= step.b;
    }
  }
}
