// The whirlpool that the boat sails away over. The scene wraps the pattern
// round the frame centre: its column is the angle (50 per radian, so a turn
// is 314 columns and a column offset runs on into the neighbouring row) and
// its row the distance, streaming outward six rows a frame. Along the rows,
// the direction of the flow, the pattern changes slowly: at most three
// cycles in its 256 rows, so that a pixel changes at under 5 Hz. Across them
// it repeats every 256 / 9 columns: nine repeats fill the 256 columns, and
// the 57 columns by which a turn overshoots them are two repeats to within
// a 250th, so the turn closes without a seam above the centre. The fine
// detail lies across the flow, in streaks that stay put as the water runs.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/ramp.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318531f;
constexpr int kWaterFirst = 1, kWaterLast = 159;
constexpr int kWoodFirst = 160, kWoodLast = 207;
constexpr int kCanvasFirst = 208, kCanvasLast = 255;

const Gradient kWhirlWater = {{0, Hex(0x020814)},     {0.3f, Hex(0x08304c)},  {0.6f, Hex(0x12708a)},
                              {0.82f, Hex(0x5ab8c0)}, {0.94f, Hex(0xc8f0ec)}, {1, Hex(0xffffff)}};

float Wave(float cycles) { return std::cos(kTau * cycles); }

// x and y are column and row over 256. Every term has a multiple of nine
// cycles across and a few cycles down.
float Whirl(int c, int r) {
  const float x = float(c) / 256.0f, y = float(r) / 256.0f;
  const float bend = 0.10f * Wave(9 * x - 3 * y) + 0.06f * Wave(18 * x + y + 0.3f);
  const float arm = 0.5f + 0.5f * Wave(9 * x + 3 * y + bend);
  // Columns are a fiftieth of a radian wide, seven pixels at the corners:
  // streaks finer than a few columns would show there as steps.
  const float streaks = 0.5f * Wave(27 * x + y + 0.1f) + 0.3f * Wave(45 * x - 2 * y + 0.6f) +
                        0.2f * Wave(36 * x + 0.35f);
  const float foam = std::pow(std::clamp((arm - 0.72f) / 0.28f, 0.0f, 1.0f), 1.5f);
  const float h = 0.1f + 0.55f * arm + 0.05f * streaks * (0.4f + arm);
  return std::clamp(h + 0.32f * foam * (0.75f + 0.25f * streaks), 0.0f, 1.0f);
}

}  // namespace

std::vector<ArtFile> DrawWhirlpool() {
  Palette palette{};
  FillRamp(palette, kWaterFirst, kWaterLast, kWhirlWater);
  FillRamp(palette, kWoodFirst, kWoodLast, kBoatWood);
  FillRamp(palette, kCanvasFirst, kCanvasLast, kBoatCanvas);
  Field pattern = MakeField(kTextureSize, kTextureSize);
  for (int r = 0; r < kTextureSize; ++r)
    for (int c = 0; c < kTextureSize; ++c) pattern.At(c, r) = Whirl(c, r);
  return {
      {"sailbw2.pcx", ShadeRamp(CanvasField(203), palette, kCanvasFirst, kCanvasLast)},
      {"boattxt3.pcx", ShadeRamp(PlankField(103), palette, kWoodFirst, kWoodLast)},
      {"mat1.pcx", ShadeRamp(pattern, palette, kWaterFirst, kWaterLast, 0)},
  };
}

}  // namespace artgen
