// The textures of the boat on the dusk sea. The scene lowers the index of
// distant pixels toward 0, so the palette is one ramp from black through the
// blues of the sea to warm wood and cream canvas, never darker at a higher
// index; textures sit in the upper part so that near pixels are bright.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318531f;

// Every component rises or stays from stop to stop.
// The cue lowers the water by 60 to 270 entries and the near boat by 24 to
// 130, so the blues of the water fill the lower part and the warm wood
// starts early enough for a near hull to show it. The low end rises quickly,
// so that water and hull still read as they recede; blue stays below 0x74
// until the warm end, so the wood can be warm.
const Gradient kDuskRamp = {
    {0.0f / 255, Hex(0x000000)},   {12.0f / 255, Hex(0x030a20)},  {40.0f / 255, Hex(0x0a2448)},
    {80.0f / 255, Hex(0x184670)},  {115.0f / 255, Hex(0x245a70)}, {140.0f / 255, Hex(0x4a6e72)},
    {160.0f / 255, Hex(0x907672)}, {180.0f / 255, Hex(0xb48a74)}, {205.0f / 255, Hex(0xd0a078)},
    {230.0f / 255, Hex(0xe6c290)}, {246.0f / 255, Hex(0xf5e4be)}, {255.0f / 255, Hex(0xfffae8)},
};

// Index ranges of the three textures on the ramp.
constexpr float kWaterLow = 76, kWaterHigh = 228;
constexpr float kWoodLow = 196, kWoodHigh = 254;
constexpr float kCanvasLow = 228, kCanvasHigh = 255;

// Swell and ripples with whole numbers of cycles across the texture, so it
// tiles both ways: the scene slides it up a row per frame, cyclically. The
// waves are long across (texU) and short in depth (texV), as a sea seen
// toward the horizon.
float Water(int u, int v) {
  const float y = float(v) / 256.0f * kTau, x = float(u) / 256.0f * kTau;
  const float wander = FractalNoise(float(u) / 64.0f, float(v) / 64.0f, 4, 4, 3, 43);
  const float swell = 0.5f + 0.5f * std::sin(7 * y + 0.8f * std::sin(2 * x) + 4 * wander);
  const float body = FractalNoise(float(u) / 32.0f, float(v) / 16.0f, 8, 16, 5, 41);
  const float ripple = FractalNoise(float(u) / 16.0f, float(v) / 4.0f, 16, 64, 3, 42);
  const float crest =
      std::pow(1.0f - std::abs(ripple * 2 - 1), 4.0f);  // sharp ridges of the ripples
  const float h = 0.5f * body + 0.2f * swell + 0.3f * ripple;
  // Crests catch the last light: the top of the range is kept for them.
  return std::clamp(0.7f * h + 0.45f * crest * (0.3f + 0.7f * swell), 0.0f, 1.0f);
}

Field OnRamp(const Field& field, float low, float high) {
  Field placed = field;
  for (float& v : placed.value) v = (low + (high - low) * v) / 255.0f;
  return placed;
}

}  // namespace

std::vector<ArtFile> DrawDuskTextures() {
  Palette palette{};
  FillRamp(palette, 0, 255, kDuskRamp);
  Field water = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) water.At(u, v) = Water(u, v);
  return {
      {"water256.pcx", ShadeRamp(OnRamp(water, kWaterLow, kWaterHigh), palette, 0, 255, 0.5f)},
      {"boattxt.pcx", ShadeRamp(OnRamp(PlankField(101), kWoodLow, kWoodHigh), palette, 0, 255)},
      {"sailbw.pcx", ShadeRamp(OnRamp(CanvasField(201), kCanvasLow, kCanvasHigh), palette, 0, 255)},
  };
}

}  // namespace artgen
