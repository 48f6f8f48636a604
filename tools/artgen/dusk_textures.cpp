// The textures of the boat on the dusk sea. The scene lowers the index of
// every pixel by 350 minus half its depth, down to 0, and clears the frame
// (and the screen's bars) to entry 0. Entry 0 is the dusk haze, the colour
// of the sky; just above it the ramp dips to the dark of a silhouette, then
// rises smoothly through wine and brown wood to amber and cream. A receding
// surface so darkens toward a silhouette against the haze and only melts
// into it at the horizon, as boats and the sea do at dusk, and a near hull,
// whose index spreads over a hundred entries, shades smoothly along it. The
// boat starts so far off that its nearest texels clear the haze only after
// 18 time units; the textures sit high on the ramp so that it shows early.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318531f;

// Stops close enough that no hue turns abruptly.
const Gradient kDuskRamp = {
    {0.0f / 255, Hex(0x342a48)},   {8.0f / 255, Hex(0x1c1528)},   {40.0f / 255, Hex(0x24182c)},
    {70.0f / 255, Hex(0x532c40)},  {100.0f / 255, Hex(0x804440)}, {130.0f / 255, Hex(0xa86040)},
    {160.0f / 255, Hex(0xc67e48)}, {185.0f / 255, Hex(0xdc9c58)}, {205.0f / 255, Hex(0xeab872)},
    {225.0f / 255, Hex(0xf4d49c)}, {245.0f / 255, Hex(0xfaeccc)}, {255.0f / 255, Hex(0xfff6e6)},
};

// Index ranges of the three textures on the ramp.
constexpr float kWaterLow = 170, kWaterHigh = 254;
constexpr float kWoodLow = 196, kWoodHigh = 255;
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
  // Stretched, so that the troughs reach down to the dark body of the sea and
  // the crests up to the glints.
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u)
      water.At(u, v) = std::clamp((Water(u, v) - 0.25f) / 0.6f, 0.0f, 1.0f);
  return {
      {"water256.pcx", ShadeRamp(OnRamp(water, kWaterLow, kWaterHigh), palette, 0, 255, 0.5f)},
      {"boattxt.pcx", ShadeRamp(OnRamp(PlankField(101), kWoodLow, kWoodHigh), palette, 0, 255)},
      {"sailbw.pcx", ShadeRamp(OnRamp(CanvasField(201), kCanvasLow, kCanvasHigh), palette, 0, 255)},
  };
}

}  // namespace artgen
