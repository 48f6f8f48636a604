#include "scenes/credits_vortex_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allocate.h"
#include "raster/row_bands.h"
#include "video/video.h"

namespace {

constexpr int32_t kCentreColumn = 320;
constexpr int32_t kCentreRow = 150;
// The ring pass measures from (160, 100) and advances 320 entries per run.
constexpr int32_t kRingColumn = 160;
constexpr int32_t kRingRow = 100;
constexpr int32_t kRingRunStep = 320;

int32_t* AllocateTable(int32_t entries) {
  return static_cast<int32_t*>(
      AllocateOrQuit(sizeof(int32_t) * static_cast<size_t>(entries), "vortex"));
}

}  // namespace

VortexTables AllocateVortexTables() {
  VortexTables tables;
  tables.angle = AllocateTable(kVortexPixels);
  tables.radius = AllocateTable(kVortexPixels);
  tables.intSqrt = AllocateTable(kVortexSqrtEntries);
  tables.skyRead = AllocateTable(kVortexPixels);
  return tables;
}

void FreeVortexTables(VortexTables* tables) {
  std::free(tables->angle);
  std::free(tables->radius);
  std::free(tables->intSqrt);
  std::free(tables->skyRead);
  *tables = {};
}

// Pixel (0, 0) looks up entry 124900, inside the longer square-root table;
// the ring pass overwrites its radius anyway.
void FillVortexAngleAndRadius(const VortexTables& tables) {
  for (int32_t r = 0; r < kFrameHeight; ++r) {
    const int32_t y = r - kCentreRow;
    for (int32_t c = 0; c < kFrameWidth; ++c) {
      const int32_t x = c - kCentreColumn;
      const int32_t k = kFrameWidth * r + c;
      tables.angle[k] =
          static_cast<int32_t>(100.0 * std::atan2(static_cast<double>(x), static_cast<double>(y)));
      tables.radius[k] = static_cast<int32_t>(0.2 * tables.intSqrt[x * x + y * y]);
    }
  }
}

void FillVortexRadiusRings(const VortexTables& tables) {
  for (int32_t r = 0; r < kFrameHeight; ++r) {
    const int32_t dy = r - kRingRow;
    int32_t* run = tables.radius + kRingRunStep * r;
    for (int32_t i = 0; i < kFrameWidth; ++i) {
      const int32_t dx = i - kRingColumn;
      run[i] = tables.intSqrt[dx * dx + dy * dy];
    }
  }
  for (int32_t k = 0; k < kVortexPixels; ++k)
    tables.skyRead[k] = tables.angle[k] + tables.radius[k];
}

namespace {

struct VortexPass {
  uint8_t* target;
  const VortexTables* tables;
  const uint8_t* sky;
  int32_t offset;
};

void DrawVortexRows(const void* data, int32_t first, int32_t last) {
  const auto& pass = *static_cast<const VortexPass*>(data);
  // Held in locals: a byte store may alias the pass record, so the loop
  // would otherwise load all three again for every pixel.
  const int32_t* read = pass.tables->skyRead;
  const uint8_t* sky = pass.sky;
  uint8_t* target = pass.target;
  const int32_t offset = pass.offset;
  // In the first 11 frames some indices lie before the sky picture; they are
  // clamped to its first byte rather than read from outside it.
  for (int32_t k = kFrameWidth * first; k < kFrameWidth * (last + 1); ++k)
    target[k] = sky[std::max(read[k] + offset, 0)];
}

}  // namespace

// Shared out in bands of rows: each thread reads its rows' part of the two
// tables, which then stays in its cache from frame to frame.
void DrawVortexBackground(uint8_t* target, const VortexTables& tables, const uint8_t* sky,
                          int32_t offset) {
  const VortexPass pass = {target, &tables, sky, offset};
  DrawInBands(kFrameHeight, DrawVortexRows, &pass);
}

void AdvanceCreditsClock(CreditsClock* clock) {
  // The sub-count runs 0, 1, 2, so each animation frame stays for three
  // frames; the line count runs 0 to 100, so a line stays for 101 frames
  // (100 for the first, whose count starts at 0 before the first increment).
  constexpr int32_t kLastAnimStep = 2;
  constexpr int32_t kAnimFrames = 10;
  constexpr int32_t kLastLineFrame = 100;
  ++clock->lineFrame;
  ++clock->animStep;
  if (clock->animStep > kLastAnimStep) {
    ++clock->animFrame;
    if (clock->animFrame >= kAnimFrames) clock->animFrame = 0;
    clock->animStep = 0;
  }
  if (clock->lineFrame > kLastLineFrame) {
    clock->lineFrame = 0;
    ++clock->line;
  }
}
