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
const Gradient kDuskRamp = {
    {0.0f / 255, Hex(0x000000)},   {30.0f / 255, Hex(0x02081a)},  {80.0f / 255, Hex(0x082046)},
    {130.0f / 255, Hex(0x16446c)}, {160.0f / 255, Hex(0x3c5c70)}, {185.0f / 255, Hex(0x8c7070)},
    {210.0f / 255, Hex(0xc49272)}, {232.0f / 255, Hex(0xe4be8c)}, {248.0f / 255, Hex(0xf5e4be)},
    {255.0f / 255, Hex(0xfffae8)},
};

// Index ranges of the three textures on the ramp.
constexpr float kWaterLow = 96, kWaterHigh = 236;
constexpr float kWoodLow = 190, kWoodHigh = 250;
constexpr float kCanvasLow = 226, kCanvasHigh = 255;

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
  const float crest = std::pow(1.0f - std::abs(ripple * 2 - 1), 4.0f);  // sharp ridges of the ripples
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
