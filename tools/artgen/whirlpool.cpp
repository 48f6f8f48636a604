// The whirlpool that the boat sails away over. The scene wraps the pattern
// round the frame centre: its column is the angle (50 per radian, so a turn
// is 314 columns and a column offset runs on into the neighbouring row) and
// its row the distance, streaming outward six rows a frame. The pattern is
// one smooth wave: five spiral arms round a turn and three cycles down the
// 256 rows, so an arm winds by about a third of a turn from the centre to
// the corners and the outward flow reads as the water turning. A pixel runs
// through the wave five times a second, so the water's colours change in
// luminance by less than the tenth that would make that a flash.
//
// A turn reads columns 0 to 157 of one row and 100 to 255 of the row above,
// so columns 100 to 157 are shown twice, on both sides of the seam above the
// centre: the wave holds exactly one cycle there, and its spacing across the
// other columns is stretched a little to make five round the turn.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/luminance.h"
#include "tools/artgen/ramp.h"

namespace artgen {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kWaterFirst = 1, kWaterLast = 159;
constexpr int kWoodFirst = 160, kWoodLast = 207;
constexpr int kCanvasFirst = 208, kCanvasLast = 255;

// Deep navy to the sea blue of the crests, rising in luminance by only
// 0.083 and most steeply near the top, so that the crests are narrower than
// the troughs.
const Gradient kWhirlHues = {
    {0, Hex(0x040c3a)}, {0.45f, Hex(0x0a2a8a)}, {0.8f, Hex(0x0a6ab0)}, {1, Hex(0x40b0d8)}};
constexpr float kDarkWater = 0.022f, kLightWater = 0.105f;

constexpr int kArms = 5, kSharedArms = 1, kDownCycles = 3;
constexpr int kSharedFirst = 100, kSharedEnd = 158;  // columns shown twice

// The wave's phase along a row, in cycles: a steady rise of kArms - 1
// cycles over the 256 columns (and the row's share of the cycles down),
// plus one period of a correction that makes the shared columns hold
// exactly one cycle less the step of one row.
double ColumnPhase(int c) {
  const double rowStep = double(kDownCycles) / 256;
  const double slope = (kArms - kSharedArms + rowStep) / 256;
  const double mid = kTau * (kSharedFirst + kSharedEnd) / 2 / 256;
  const auto bend = [&](double col) { return std::sin(kTau * col / 256 - mid); };
  const double spread = bend(kSharedEnd) - bend(kSharedFirst);
  const double amount = (kSharedArms - rowStep - slope * (kSharedEnd - kSharedFirst)) / spread;
  return slope * c + amount * bend(c);
}

float Whirl(int c, int r) {
  const double phase = ColumnPhase(c) + double(kDownCycles) * r / 256;
  return float(0.5 + 0.5 * std::cos(kTau * phase));
}

void FillWater(Palette& palette) {
  for (int k = kWaterFirst; k <= kWaterLast; ++k) {
    const float t = float(k - kWaterFirst) / float(kWaterLast - kWaterFirst);
    SetEntry(palette, k,
             WithLuminance(SampleGradient(kWhirlHues, t),
                           kDarkWater + (kLightWater - kDarkWater) * std::pow(t, 1.3f)));
  }
}

}  // namespace

std::vector<ArtFile> DrawWhirlpool() {
  Palette palette{};
  FillWater(palette);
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
