// The whirlpool that the boat sails away over. The scene wraps the pattern
// round the frame centre: its column is the angle (50 per radian, so a turn
// is 314 columns and a column offset runs on into the neighbouring row) and
// its row the distance, streaming outward. The pattern therefore repeats
// every 256 rows and every 256 columns, and its arms have 9 cycles per 256
// columns, 11.04 per turn, so they also meet themselves where the turn
// closes above the centre.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/ramp.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318531f;
constexpr int kWaterFirst = 1, kWaterLast = 159;
constexpr int kWoodFirst = 160, kWoodLast = 207;
constexpr int kCanvasFirst = 208, kCanvasLast = 255;

const Gradient kWhirlWater = {{0, Hex(0x020814)},     {0.3f, Hex(0x08304c)},  {0.6f, Hex(0x12708a)},
                              {0.82f, Hex(0x5ab8c0)}, {0.94f, Hex(0xc8f0ec)}, {1, Hex(0xffffff)}};
const Gradient kWood = {
    {0, Hex(0x301808)}, {0.5f, Hex(0x7a4a24)}, {0.85f, Hex(0xb88450)}, {1, Hex(0xe8c090)}};
const Gradient kCanvas = {
    {0, Hex(0x5a5a60)}, {0.6f, Hex(0xb8b8bc)}, {0.85f, Hex(0xe4e4e4)}, {1, Hex(0xffffff)}};

// Arms wind outward (9 per 256 columns, 6 turns of phase per 256 rows) with
// foam on their crests and slow swell between them; all terms repeat over 256.
float Whirl(int c, int r) {
  const float x = float(c) / 256.0f, y = float(r) / 256.0f;
  const float swirl = std::sin(kTau * (9 * x + 6 * y) + 0.8f * std::sin(kTau * (2 * y + 9 * x)));
  const float swell = 0.5f * std::sin(kTau * (18 * x - 4 * y));
  const float noise = FractalNoise(float(c) / 32.0f, float(r) / 32.0f, 8, 8, 4, 121) - 0.5f;
  const float h = 0.5f + 0.3f * swirl + 0.08f * swell + 0.35f * noise;
  const float foam = std::pow(std::clamp((h - 0.62f) / 0.25f, 0.0f, 1.0f), 2.0f);
  return std::clamp(0.15f + 0.6f * h + 0.35f * foam, 0.0f, 1.0f);
}

}  // namespace

std::vector<ArtFile> DrawWhirlpool() {
  Palette palette{};
  FillRamp(palette, kWaterFirst, kWaterLast, kWhirlWater);
  FillRamp(palette, kWoodFirst, kWoodLast, kWood);
  FillRamp(palette, kCanvasFirst, kCanvasLast, kCanvas);
  Field pattern = MakeField(kTextureSize, kTextureSize);
  for (int r = 0; r < kTextureSize; ++r)
    for (int c = 0; c < kTextureSize; ++c) pattern.At(c, r) = Whirl(c, r);
  return {
      {"sailbw2.pcx", ShadeRamp(CanvasField(203), palette, kCanvasFirst, kCanvasLast)},
      {"boattxt3.pcx", ShadeRamp(PlankField(103), palette, kWoodFirst, kWoodLast)},
      {"mat1.pcx", ShadeRamp(pattern, palette, kWaterFirst, kWaterLast, 0.25f)},
  };
}

}  // namespace artgen
