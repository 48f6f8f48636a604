// The whirlpool that the boat sails away over. The scene wraps the pattern
// round the frame centre: its column is the angle (50 per radian, so a turn
// is 314 columns and a column offset runs on into the neighbouring row) and
// its row the distance, streaming outward six rows a frame. The pattern is
// one smooth wave: five spiral arms round a turn and three cycles down the
// 256 rows, so an arm winds by about a third of a turn from the centre to
// the corners and the outward flow reads as the water turning. A pixel runs
// through the wave five times a second, so the arms' teal differs from the
// troughs' sea-green by less than the tenth of luminance that would make
// that a flash; the foam on their crests is brighter but comes by a pixel
// only once in the 256 rows. The foam's band winds six times round the turn
// against the arms' five, so its patches slide along the arms and some arm
// always carries foam.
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
#include "tools/artgen/sail_cloth.h"

namespace artgen {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kWaterFirst = 1, kWaterLast = 159;
constexpr int kWoodFirst = 160, kWoodLast = 191;
constexpr int kGlowFirst = 192, kGlowLast = 207;
constexpr int kCanvasFirst = 208, kCanvasLast = 255;

// The whirl slide's water: deep sea-green troughs, teal arms turning to jade
// at their crests, and foam. The troughs and the crests of the plain arms
// lie within the tenth of luminance that would make a pixel's five passes a
// second through the wave a flash; only foam climbs past it, and a pixel
// meets foam at most once in 256 rows, under twice a second.
const Gradient kWaterHues = {
    {0, Hex(0x03161d)}, {0.45f, Hex(0x0b4654)}, {0.8f, Hex(0x157486)}, {1, Hex(0x2a8a80)}};
const Gradient kFoamHues = {{0, Hex(0x2a8a80)}, {0.5f, Hex(0x86c8c0)}, {1, Hex(0xe6f6f2)}};
constexpr float kDarkLightness = 9, kCrestLightness = 35;  // CIE L*
constexpr float kFoamLightness = 88;
constexpr float kPlainShare = 0.6f;  // of the ramp, for the arms without foam

// The whirlpool's own sail and hull colours: the canvas from a dark
// boltrope through grey shade to cream; the wood from a near-black sheer
// through brown to pale tan, and the wood of the bottom as the glow of the
// arms lights it, from dark sea-green shade to a teal rim.
const Gradient kWhirlCanvas = {{0, Hex(0x1c1610)},
                               {0.35f, Hex(0x4a4238)},
                               {0.6f, Hex(0x948a7a)},
                               {0.8f, Hex(0xd4c8ac)},
                               {1, Hex(0xfff6e0)}};
const Gradient kGlowWood = {
    {0, Hex(0x180e06)}, {0.4f, Hex(0x2e2418)}, {0.7f, Hex(0x2c5a52)}, {1, Hex(0x60c4b8)}};

constexpr int kArms = 5, kSharedArms = 1, kDownCycles = 3;
constexpr int kSharedFirst = 100, kSharedEnd = 158;  // columns shown twice

struct Spiral {
  int arms, sharedArms, downCycles;  // round the turn, in the shared columns, down the rows
};
constexpr Spiral kWave = {kArms, kSharedArms, kDownCycles};
// The foam rides on the arms in patches: its band winds once more round the
// turn than the arms, so at every distance some arm carries it (a band of
// the arms' own count would foam all arms at one distance, a ring pulsing
// outward), and only once down the rows, so a pixel meets it once a repeat.
constexpr Spiral kFoamBand = {kArms + 1, kSharedArms, 1};

// A spiral's phase along a row, in cycles: a steady rise of arms - shared
// cycles over the 256 columns (and the row's share of the cycles down),
// plus one period of a correction that makes the shared columns hold
// exactly the shared cycles less the step of one row.
double ColumnPhase(const Spiral& s, int c) {
  const double rowStep = double(s.downCycles) / 256;
  const double slope = (s.arms - s.sharedArms + rowStep) / 256;
  const double mid = kTau * (kSharedFirst + kSharedEnd) / 2 / 256;
  const auto bend = [&](double col) { return std::sin(kTau * col / 256 - mid); };
  const double spread = bend(kSharedEnd) - bend(kSharedFirst);
  const double amount = (s.sharedArms - rowStep - slope * (kSharedEnd - kSharedFirst)) / spread;
  return slope * c + amount * bend(c);
}

double Phase(const Spiral& s, int c, int r) {
  return ColumnPhase(s, c) + double(s.downCycles) * r / 256;
}

float Smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// CIE lightness to relative luminance.
float LuminanceOfLightness(float lightness) {
  return lightness > 8 ? std::pow((lightness + 16) / 116, 3.0f) : lightness / 903.3f;
}

// One value of the water, 0 trough to 1 foam: a plain cosine wave for the
// arms, so a pixel's light rises and falls smoothly, and on the top of a
// crest the foam where the foam band passes. The band is narrow enough
// that of a column's three crests in a repeat only one carries foam.
constexpr double kCrestPower = 1, kBandPower = 8;
float Whirl(int c, int r) {
  const double wave = 0.5 + 0.5 * std::cos(kTau * Phase(kWave, c, r));
  const double band = std::pow(0.5 + 0.5 * std::cos(kTau * Phase(kFoamBand, c, r)), kBandPower);
  const double foam = band * std::pow(wave, kCrestPower);
  return float(kPlainShare * wave + (1 - kPlainShare) * foam);
}

// Entries even in lightness: the plain arms' share from trough to crest,
// the rest from the crest up to foam.
void FillWater(Palette& palette) {
  const int crest = kWaterFirst + int(std::lround(kPlainShare * (kWaterLast - kWaterFirst)));
  for (int k = kWaterFirst; k <= kWaterLast; ++k) {
    const bool plain = k <= crest;
    const float t = plain ? float(k - kWaterFirst) / float(crest - kWaterFirst)
                          : float(k - crest) / float(kWaterLast - crest);
    const float lightness = plain ? kDarkLightness + (kCrestLightness - kDarkLightness) * t
                                  : kCrestLightness + (kFoamLightness - kCrestLightness) * t;
    const Rgb hue = SampleGradient(plain ? kWaterHues : kFoamHues, t);
    SetEntry(palette, k, WithLuminance(hue, LuminanceOfLightness(lightness)));
  }
}

// Sailcloth sewn in cloths from the yard to the foot, lit as it billows:
// brightest in the belly a little fore of the middle, greying toward the
// aft edge and the foot, and a dark rope round the outline so the sail
// stands off the water.
Field BillowedSail() {
  Field sail = SailCloth(203);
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
constexpr int kKeel = kTextureSize / 2, kKeelHalf = 6;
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
      else if (fromGunwale >= kWaterline)
        b = 0.92f + 0.08f * b;
    }
  return hull;
}

// The bottom below the boot-top as the arms' glow lights it from beneath:
// in shade just under the stripe, the teal light growing toward the keel,
// the planks' seams still showing through. The keel itself keeps the pale
// wood: the mesh maps the mast onto its texels, and a teal mast would read
// as part of the water.
Field GlowingBottom(const Field& planks) {
  Field glow = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const float fromGunwale = float(std::min(u, kTextureSize - 1 - u));
      const float lift = Smooth(float(kWaterline + kBootTop), float(kKeel), fromGunwale);
      glow.At(u, v) =
          std::clamp((0.15f + 0.85f * lift) * (0.55f + 0.45f * planks.At(u, v)), 0.0f, 1.0f);
    }
  return glow;
}

Picture LitHull(const Palette& palette) {
  const Field planks = PlankField(103);
  Picture hull = ShadeRamp(MarkedHull(), palette, kWoodFirst, kWoodLast);
  const Picture glow = ShadeRamp(GlowingBottom(planks), palette, kGlowFirst, kGlowLast);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u)
      if (std::min(u, kTextureSize - 1 - u) >= kWaterline + kBootTop &&
          std::abs(u - kKeel) > kKeelHalf)
        hull.pixels[size_t(v) * kTextureSize + u] = glow.pixels[size_t(v) * kTextureSize + u];
  return hull;
}

}  // namespace

std::vector<ArtFile> DrawWhirlpool() {
  Palette palette{};
  FillWater(palette);
  FillRamp(palette, kWoodFirst, kWoodLast, kBoatWood);
  FillRamp(palette, kGlowFirst, kGlowLast, kGlowWood);
  FillRamp(palette, kCanvasFirst, kCanvasLast, kWhirlCanvas);
  Field pattern = MakeField(kTextureSize, kTextureSize);
  for (int r = 0; r < kTextureSize; ++r)
    for (int c = 0; c < kTextureSize; ++c) pattern.At(c, r) = Whirl(c, r);
  return {
      {"sailbw2.pcx", ShadeRamp(BillowedSail(), palette, kCanvasFirst, kCanvasLast)},
      {"boattxt3.pcx", LitHull(palette)},
      {"mat1.pcx", ShadeRamp(pattern, palette, kWaterFirst, kWaterLast, 0)},
  };
}

}  // namespace artgen
