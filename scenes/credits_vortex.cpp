// The credits scene: set-up of the tables, pictures and blocks, 404 frames
// counted as they are presented, release.
#include "scenes/credits_vortex.h"

#include <cstdlib>
#include <cstring>

#include "image/blocks.h"
#include "image/pcx.h"
#include "platform/abort.h"
#include "platform/seek.h"
#include "raster/frame_buffers.h"
#include "raster/frame_present.h"
#include "scenes/credits_vortex_tables.h"
#include "video/video.h"

namespace {

struct Rect {
  int32_t x0, y0, x1, y1;  // right and bottom exclusive
};

constexpr int kCreditLines = 4;
constexpr int kAnimFrames = 10;
constexpr int32_t kCreditsBytes = kFrameBytes;

// Where the blocks sit in the credits picture.
constexpr Rect kCreditLineRects[kCreditLines] = {
    {0, 0, 640, 32}, {0, 35, 640, 67}, {0, 70, 640, 102}, {0, 105, 640, 137}};
// Every cell is 29 x 22, the size of kAnimRect: the first spans 38 - 9 = 29 columns and 168 - 146
// = 22 rows. A cell of another size would not match the place it is drawn in.
constexpr Rect kAnimFrameRects[kAnimFrames] = {
    {9, 146, 38, 168},    {9, 171, 38, 193},   {45, 144, 74, 166},   {46, 170, 75, 192},
    {77, 146, 106, 168},  {80, 170, 109, 192}, {101, 146, 130, 168}, {107, 170, 136, 192},
    {131, 144, 160, 166}, {133, 172, 162, 194}};

// Where they are drawn in the frame.
constexpr Rect kBandRect = {0, 134, 640, 166};
constexpr Rect kAnimRect = {439, 139, 468, 161};

struct CreditsScene {
  VortexTables tables;
  uint8_t* sky;
  uint8_t* credits;
  uint8_t* palette;
  uint8_t* lines[kCreditLines];
  uint8_t* anim[kAnimFrames];
};

// Each block is a separate allocation, which Release frees one by one.
void CutBlocks(CreditsScene* scene) {
  for (int i = 0; i < kCreditLines; ++i) {
    const Rect& r = kCreditLineRects[i];
    CutBlock(scene->credits, 640, &scene->lines[i], r.x0, r.y0, r.x1, r.y1);
  }
  for (int i = 0; i < kAnimFrames; ++i) {
    const Rect& r = kAnimFrameRects[i];
    CutBlock(scene->credits, 640, &scene->anim[i], r.x0, r.y0, r.x1, r.y1);
  }
}

void SetUp(CreditsScene* scene) {
  scene->tables = AllocateVortexTables();
  // The order matters: the angle and radius pass looks its distances up in this square-root table,
  // and the ring pass at the end overwrites part of those radii before summing them with the
  // angles.
  FillIntSqrtTable(scene->tables.intSqrt, kVortexSqrtEntries);
  FillVortexAngleAndRadius(scene->tables);
  ClearScreen();
  uint8_t* skyPalette = nullptr;
  LoadPcx(&scene->sky, "PICS\\credsky.pcx", &skyPalette, kVortexSkyBytes);
  std::free(skyPalette);
  LoadPcx(&scene->credits, "PICS\\credz2.pcx", &scene->palette, kCreditsBytes);
  // The credits picture's palette serves the sky too, whose own palette has been dropped.
  SetPalette(scene->palette);
  CutBlocks(scene);
  std::memset(BackBuffer, 0, kFrameBytes);
  FillVortexRadiusRings(scene->tables);
}

void DrawFrame(const CreditsScene& scene, CreditsClock* clock) {
  const bool seen = !DrawingUnseen();
  if (seen) DrawVortexBackground(BackBuffer, scene.tables, scene.sky, clock->skyOffset);
  // The offset moves on even when the frame goes unseen, so skipped drawing does not hold the
  // colours back. The first frame is drawn at offset 0.
  clock->skyOffset += kVortexSkyStep;
  if (!seen) return PresentFrameInBands(BackBuffer);
  // The last frame, where the line count has reached 4, shows line 0 again.
  const uint8_t* line = scene.lines[clock->line % kCreditLines];
  PutBlock(BackBuffer, line, kBandRect.x0, kBandRect.y0, kBandRect.x1, kBandRect.y1);
  // The animation lies inside the band, rows 139 to 160 of 134 to 165, so it must be drawn after
  // the credit line.
  PutBlock(BackBuffer, scene.anim[clock->animFrame], kAnimRect.x0, kAnimRect.y0, kAnimRect.x1,
           kAnimRect.y1);
  PresentFrameInBands(BackBuffer);
}

void Release(CreditsScene* scene) {
  for (uint8_t* block : scene->anim) std::free(block);
  for (uint8_t* block : scene->lines) std::free(block);
  std::free(scene->sky);
  std::free(scene->credits);
  std::free(scene->palette);
  FreeVortexTables(&scene->tables);
}

}  // namespace

void CreditsVortex() {
  CreditsScene scene = {};
  SetUp(&scene);
  CreditsClock clock = {};
  do {
    AbortDemo(1);
    AdvanceCreditsClock(&clock);
    DrawFrame(scene, &clock);
  } while (clock.line < kCreditLines);
  Release(&scene);
}
