// The whirlpool that the boat sails away over. The scene wraps the pattern
// round the frame centre: its column is the angle (50 per radian, so a turn
// is 314 columns and a column offset runs on into the neighbouring row) and
// its row the distance, streaming outward six rows a frame. The pattern is
// one smooth wave: five spiral arms round a turn and three cycles down the
// 256 rows, so an arm winds by about a third of a turn from the centre to
// the corners and the outward flow reads as the water turning. Each arm is
// a crest with a sharp, lit outer edge that trails back toward the centre
// over near-black water, which gives the whirl its depth. A pixel runs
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

// From a near-black indigo in the troughs through deep navy and royal blue
// to a full azure crest. Each step is even in lightness, and the whole climbs
// in luminance by less than the tenth that would make a pixel's pass through
// the wave a flash; at so low a luminance only a saturated blue looks bright,
// so the crest keeps blue at full and takes only a touch of green.
const Gradient kWhirlHues = {{0, Hex(0x06041c)},
                             {0.3f, Hex(0x0a1260)},
                             {0.6f, Hex(0x1028d0)},
                             {0.85f, Hex(0x1034ff)},
                             {1, Hex(0x1040ff)}};
constexpr float kDarkLightness = 3, kLightLightness = 36.5f;  // CIE L*

// The whirlpool's own sail and hull colours: the canvas from a dark
// boltrope through grey shade to cream, the wood from a near-black sheer
// through brown to pale tan.
const Gradient kWhirlCanvas = {{0, Hex(0x1c1610)},
                               {0.35f, Hex(0x4a4238)},
                               {0.6f, Hex(0x948a7a)},
                               {0.8f, Hex(0xd4c8ac)},
                               {1, Hex(0xfff6e0)}};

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

float Smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// CIE lightness to relative luminance.
float LuminanceOfLightness(float lightness) {
  return lightness > 8 ? std::pow((lightness + 16) / 116, 3.0f) : lightness / 903.3f;
}

// One wave of the whirl, crest at 1: it climbs from the trough to the crest
// over the inner kFrontShare of its period and falls back slowly over the
// rest, so every arm shows a sharp outer edge with its water trailing in
// toward the centre, the way it moves. Just behind the edge a lip of
// kLip falls away over kLipShare of the fall, so the edge reads as the
// arm's lit crest; raising the climb to kCrestPower keeps the dark water
// between the arms wide.
constexpr double kFrontShare = 0.25, kCrestPower = 1.7, kLip = 0.28, kLipShare = 0.18;
float Whirl(int c, int r) {
  const double phase = ColumnPhase(c) + double(kDownCycles) * r / 256;
  const double p = phase - std::floor(phase);
  if (p < kFrontShare)
    return float(std::pow(0.5 - 0.5 * std::cos(kTau / 2 * p / kFrontShare), kCrestPower));
  const double q = (p - kFrontShare) / (1 - kFrontShare);
  const double lip = kLip * (1 - Smooth(0, 1, float(std::min(q / kLipShare, 1.0))));
  return float(lip + (1 - kLip) * (0.5 + 0.5 * std::cos(kTau / 2 * q)));
}

void FillWater(Palette& palette) {
  for (int k = kWaterFirst; k <= kWaterLast; ++k) {
    const float t = float(k - kWaterFirst) / float(kWaterLast - kWaterFirst);
    const float lightness = kDarkLightness + (kLightLightness - kDarkLightness) * t;
    SetEntry(palette, k,
             WithLuminance(SampleGradient(kWhirlHues, t), LuminanceOfLightness(lightness)));
  }
}

// The canvas lit as a billowing sail: brightest in the belly a little fore
// of the middle, greying toward the aft edge and the foot, the seams kept,
// and a dark rope round the outline so the sail stands off the water.
Field BillowedSail() {
  Field sail = CanvasField(203);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const float across = float(u) / 255, down = float(v) / 255;
      const float belly = std::sin(float(kTau) / 2 * std::pow(across, 0.8f));
      const float light = std::clamp(0.35f + 0.65f * belly - 0.25f * down * down, 0.0f, 1.0f);
      float b = 0.28f + (sail.At(u, v) - 0.28f) * (0.45f + 0.55f * light);
      const float edge = SailEdgeDistance(float(u), float(v));
      b = b * Smooth(1.0f, 3.5f, edge) + 0.05f * (1 - Smooth(1.0f, 3.5f, edge));
      sail.At(u, v) = std::clamp(b, 0.0f, 1.0f);
    }
  return sail;
}

// The planks with a painted sheer and waterline that still read when the
// boat is a few dozen pixels wide: a near-black sheer strake along both
// gunwales with a pale rubbing strake under it, a pale boot-top stripe at
// the waterline and the bottom below it in shadow.
constexpr int kSheerWidth = 11, kRubbingWidth = 4, kWaterline = 62, kBootTop = 6;
Field MarkedHull() {
  Field hull = PlankField(103);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const int fromGunwale = std::min(u, kTextureSize - 1 - u);
      float& b = hull.At(u, v);
      if (fromGunwale < kSheerWidth)
        b = 0.04f + 0.08f * b;
      else if (fromGunwale < kSheerWidth + kRubbingWidth)
        b = 0.9f + 0.1f * b;
      else if (fromGunwale >= kWaterline + kBootTop)
        b *= 0.5f;
      else if (fromGunwale >= kWaterline)
        b = 0.92f + 0.08f * b;
    }
  return hull;
}

}  // namespace

std::vector<ArtFile> DrawWhirlpool() {
  Palette palette{};
  FillWater(palette);
  FillRamp(palette, kWoodFirst, kWoodLast, kBoatWood);
  FillRamp(palette, kCanvasFirst, kCanvasLast, kWhirlCanvas);
  Field pattern = MakeField(kTextureSize, kTextureSize);
  for (int r = 0; r < kTextureSize; ++r)
    for (int c = 0; c < kTextureSize; ++c) pattern.At(c, r) = Whirl(c, r);
  return {
      {"sailbw2.pcx", ShadeRamp(BillowedSail(), palette, kCanvasFirst, kCanvasLast)},
      {"boattxt3.pcx", ShadeRamp(MarkedHull(), palette, kWoodFirst, kWoodLast)},
      {"mat1.pcx", ShadeRamp(pattern, palette, kWaterFirst, kWaterLast, 0)},
  };
}

}  // namespace artgen
