#include "scenes/boat_over_pattern.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine3d/transform.h"
#include "image/pcx.h"
#include "platform/allocate.h"
#include "platform/clock.h"
#include "platform/seek.h"
#include "raster/frame_buffers.h"
#include "raster/frame_present.h"
#include "video/video.h"

namespace {

constexpr int32_t kLastTime = 175;  // t of the last frame
constexpr int32_t kFlowStep = 6;    // pattern rows per presented frame
constexpr int32_t kFlowWrap = 256;  // past this the flow starts again at 0
constexpr int32_t kPatternRowBytes = 256;
constexpr int32_t kPatternCopyBytes = 65536;

// Truncates toward zero, as every real-to-integer conversion of the show does.
int32_t Trunc(double value) { return static_cast<int32_t>(value); }

// Like the shared buffers, a table that cannot be had ends the show at once,
// still in graphics mode.
int32_t* AllocatePolarTable(const char* name) {
  return static_cast<int32_t*>(AllocateOrQuit(kPolarTableEntries * sizeof(int32_t), name));
}

// Each pixel's read, angle - (distance AND 255) x 256, lies in -65436..157
// and is formed once here, so that a frame reads one small table per pixel.
void FillPatternReads(BoatOverPatternScene* scene) {
  for (int32_t p = 0; p < kPolarTableEntries; ++p)
    scene->patternRead[p] =
        scene->polarAngle[p] - (scene->polarDistance[p] & 255) * kPatternRowBytes;
}

// BackBuffer[p] = pattern[(256 - (distance AND 255) + s) x 256 + angle] on
// rows first..last.
void FillBackgroundRows(const void* data, int32_t first, int32_t last) {
  static_assert(kPolarTableEntries == kFrameWidth * kFrameHeight);
  const auto* scene = static_cast<const BoatOverPatternScene*>(data);
  const uint8_t* rows = scene->pattern + (kPatternRowBytes + scene->flow) * kPatternRowBytes;
  const int32_t* read = scene->patternRead;
  // BackBuffer in a local: a byte store through it may alias the pointer
  // itself, which would be loaded again for every pixel.
  uint8_t* target = BackBuffer;
  for (int32_t p = kFrameWidth * first; p < kFrameWidth * (last + 1); ++p)
    target[p] = rows[read[p]];
}

}  // namespace

// Halving the offsets first gives the centre pixels (150, 320) and (150, 321)
// both angle 0 and distance 0; the seam of the mapping runs up from the centre.
void FillPolarTables(int32_t* angle, int32_t* distance) {
  for (int32_t r = 0; r < kFrameHeight; ++r) {
    for (int32_t c = 0; c < kFrameWidth; ++c) {
      const int32_t x = c - 320;
      const int32_t y = r - 150;
      const int32_t p = r * kFrameWidth + c;
      angle[p] = Trunc(50.0 * std::atan2(static_cast<double>(x / 2), static_cast<double>(y / 2)));
      distance[p] = Trunc(std::sqrt(static_cast<double>(((y * y) >> 3) + ((x * x) >> 3))));
    }
  }
}

void SetUpBoatOverPattern(BoatOverPatternScene* scene) {
  *scene = BoatOverPatternScene{};
  BuildSmallBoat(&scene->boat);
  FillSinTable();
  scene->polarAngle = AllocatePolarTable("polarangle");
  scene->polarDistance = AllocatePolarTable("polardistance");
  scene->patternRead = AllocatePolarTable("patternread");
  FillPolarTables(scene->polarAngle, scene->polarDistance);
  FillPatternReads(scene);
  std::memset(ZBuf, 0, kFrameBytes * sizeof(int32_t));
  ZBase = 0;
  StandBoatUpright(scene->boat.hull, 0, 0);
  StandBoatUpright(scene->boat.sail, 0, 0);
  ClearScreen();
  LoadSmallBoatTextures(&scene->boat, "PICS\\sailbw2.pcx", "PICS\\boattxt3.pcx", nullptr);
  LoadPcx(&scene->pattern, "pics\\mat1.pcx", &scene->patternPalette, kPatternBytes);
  SetPalette(scene->patternPalette);
  std::memcpy(scene->pattern + kPatternCopyBytes, scene->pattern, kPatternCopyBytes);
  scene->flow = 0;
  PlaceSmallBoat(&scene->boat, -190, -45, -50);
  ClearScreen();
  FrameCounter = 0;
}

int32_t DrawBoatOverPatternFrame(BoatOverPatternScene* scene) {
  const auto t = static_cast<int32_t>(static_cast<uint32_t>(FrameCounter.load()) / 2);
  // The boat's place follows time alone: straight away, drifting right.
  PlaceSmallBoat(&scene->boat, t - 190, -45, -50 - 10 * t);
  // A row of the pattern costs about as much as 250 pixels of a boat face.
  FrameFill fill;
  fill.background = FillBackgroundRows;
  fill.backgroundData = scene;
  fill.backgroundWeight = 250;
  DrawSmallBoatOver(&scene->boat, 0, fill);
  scene->flow += kFlowStep;
  if (scene->flow > kFlowWrap) scene->flow = 0;
  PresentFrameInBands(BackBuffer);
  ZBase += kZBaseStep;
  return t;
}

void ReleaseBoatOverPattern(BoatOverPatternScene* scene) {
  std::free(scene->pattern);
  std::free(scene->polarAngle);
  std::free(scene->polarDistance);
  std::free(scene->patternRead);
  std::free(scene->patternPalette);
  FreeSmallBoat(&scene->boat);
  *scene = BoatOverPatternScene{};
}

void BoatOverPattern() {
  BoatOverPatternScene scene;
  SetUpBoatOverPattern(&scene);
  int32_t t;
  do t = DrawBoatOverPatternFrame(&scene);
  while (t < kLastTime);
  ReleaseBoatOverPattern(&scene);
}
