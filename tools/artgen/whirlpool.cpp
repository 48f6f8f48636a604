// The whirlpool that the boat sails away over. The scene wraps the pattern
// round the frame centre: its column is the angle (50 per radian, so a turn
// is 314 columns and a column offset runs on into the neighbouring row) and
// its row the distance, streaming outward six rows a frame, 17 pixels. The
// pattern is one smooth wave: five spiral arms round a turn and three cycles
// down the 256 rows, so an arm winds by about a third of a turn from the
// centre to the corners and the outward flow reads as the water turning. A
// pixel runs through the wave five times a second, so the arms' teal differs
// from the troughs' near-black by less than the tenth of luminance that would
// make that a flash. Over them winds one broad crest of foam, once down the
// rows and once round the turn: a pixel meets it once a repeat, rising and
// falling over a dozen frames, so it carries no harmonics fast enough to
// strobe, and under it the arms give way to the foam's own light.
//
// Every row streams through the centre in turn, so no row can hold the eye
// still there; what the centre shows is the arms' inner ends, kept soft and
// dark between the passes of the foam.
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
#include "tools/artgen/noise.h"
#include "tools/artgen/ramp.h"

namespace artgen {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kWaterFirst = 1, kWaterLast = 159;
constexpr int kWoodFirst = 160, kWoodLast = 191;
constexpr int kWetFirst = 192, kWetLast = 207;
constexpr int kCanvasFirst = 208, kCanvasLast = 255;

// The whirl slide's water: near-black troughs, blue-teal arms, and foam
// going pale through the slide's sea-glass. The troughs and the crests of
// the plain arms lie within the tenth of luminance that would make a
// pixel's five passes a second through the wave a flash; only foam climbs
// past it, and a pixel meets foam once in 256 rows, under twice a second.
// Its peak stays pale rather than white: the crest is broad, and a brighter
// one would swing a quarter of the screen near the flash limit.
const Gradient kWaterHues = {
    {0, Hex(0x020c12)}, {0.45f, Hex(0x08404f)}, {0.8f, Hex(0x0e7a8a)}, {1, Hex(0x1a98a4)}};
const Gradient kFoamHues = {{0, Hex(0x1a98a4)}, {0.5f, Hex(0x8cc8c8)}, {1, Hex(0xd8f0ee)}};
constexpr float kDarkLightness = 6, kCrestLightness = 35;  // CIE L*
constexpr float kFoamLightness = 76;
constexpr float kPlainShare = 0.6f;  // of the ramp, for the arms without foam

// The whirlpool's own sail and hull colours: the canvas from a dark
// boltrope through grey shade to cream; the wood from a near-black sheer
// through brown to pale tan, and the bottom below the boot-top as wet wood
// in its own shade, dark brown with no light of the water in it, so it
// never reads as the water showing through the hull.
const Gradient kWhirlCanvas = {{0, Hex(0x1c1610)},
                               {0.35f, Hex(0x4a4238)},
                               {0.6f, Hex(0x948a7a)},
                               {0.8f, Hex(0xd4c8ac)},
                               {1, Hex(0xfff6e0)}};
const Gradient kWetWood = {
    {0, Hex(0x0a0604)}, {0.5f, Hex(0x22160c)}, {0.8f, Hex(0x3a2818)}, {1, Hex(0x4e3822)}};

constexpr int kArms = 5, kSharedArms = 1, kDownCycles = 3;
constexpr int kSharedFirst = 100, kSharedEnd = 158;  // columns shown twice

struct Spiral {
  int arms, sharedArms, downCycles;  // round the turn, in the shared columns, down the rows
};
constexpr Spiral kWave = {kArms, kSharedArms, kDownCycles};
// The foam crest: one turn round and one cycle down, its spiral winding
// more tightly than the arms' so that it slides across them. A single turn
// needs no cycle in the columns shown twice. Its leading (outer) edge is a
// little steeper than its trailing one, as a crest that runs outward.
constexpr Spiral kFoamBand = {1, 0, 1};
constexpr double kFoamLeading = 0.08, kFoamTrailing = 0.1;
// A swell that raises and calms the arms: two cycles down the rows and one
// turn round, so as the rows stream outward a ring of tall arms follows a
// ring of calm water out from the centre and the whirl's look changes
// through every repeat rather than only turning.
constexpr Spiral kSwell = {1, 0, 2};
constexpr double kSwellDepth = 0.27;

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
// arms, so a pixel's light rises and falls smoothly, and the foam crest
// over them. The arms fade out under the foam rather than adding to it, so
// that within the crest, where the ramp climbs steeply, their five passes a
// second do not flicker as flashes.
float Whirl(int c, int r) {
  const double swell = 1 - kSwellDepth * (0.5 + 0.5 * std::cos(kTau * Phase(kSwell, c, r)));
  const double wave = swell * (0.5 + 0.5 * std::cos(kTau * Phase(kWave, c, r)));
  double band = Phase(kFoamBand, c, r);
  band -= std::floor(band + 0.5);
  const double spread = band < 0 ? kFoamLeading : kFoamTrailing;
  const double foam = std::exp(-band * band / (2 * spread * spread));
  return float(kPlainShare * wave * (1 - foam) * (1 - foam) + foam);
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

// Sailcloth sewn in a few broad cloths from the yard to the foot, lit from
// the fore side: bright in the belly, in shade toward the aft edge and the
// foot, and a dark rope round the outline so the sail stands off the water.
// The cloth reads by that broad light and shade; a seam is only a slight
// shade line with the lit edge of the next cloth lapped over it, soft over
// a few texels so it blurs rather than breaking into dots as the boat
// sails away.
constexpr int kClothWidth = 42, kClothShift = 9;
constexpr float kSeamDepth[] = {0.98f, 0.94f, 0.9f, 1.06f, 1.03f};  // shade, then the lit lap
Field BillowedSail() {
  Field sail = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const float across = std::clamp(float(u - 3) / 247, 0.0f, 1.0f);
      const float down = std::clamp(float(v - 14) / 186, 0.0f, 1.0f);
      const int inCloth = (u + kClothShift) % kClothWidth;
      const float belly = std::sin(float(kTau) / 2 * std::pow(across, 0.75f));
      const float pull = 0.06f * std::sin(float(kTau) * (across * 0.8f + down * 0.6f));
      const float light = 0.5f + 0.42f * belly + 0.1f * across - 0.22f * down * down + pull;
      const float weave =
          0.03f * (FractalNoise(float(u) / 6, float(v) / 6, 1 << 16, 1 << 16, 2, 203) - 0.5f);
      float b = std::clamp(light, 0.0f, 1.0f) + weave;
      const int seam = (inCloth + 2) % kClothWidth;
      if (seam < 5) b *= kSeamDepth[seam];
      const bool hem = (v >= 14 && v < 20) || (v > 194 && v <= 200);
      if (hem) b *= 0.8f;
      const float edge = SailEdgeDistance(float(u), float(v));
      b = b * Smooth(1.0f, 3.5f, edge) + 0.05f * (1 - Smooth(1.0f, 3.5f, edge));
      sail.At(u, v) = std::clamp(b, 0.0f, 1.0f);
    }
  return sail;
}

// The hull's side from the gunwale down, modelled in light rather than
// drawn in grain: a pale rail cap catching the light, a dark sheer strake in
// its shadow, a pale rubbing strake, then clinker strakes each lit along
// its upper edge and shaded down to the lap of the one below, the whole
// side darkening toward the bilge, and a pale boot-top at the waterline.
// The grain is faint, so the planks do not shimmer as the boat shrinks.
constexpr int kRailWidth = 3, kSheerWidth = 11, kRubbingWidth = 4;
constexpr int kStrakeWidth = 12, kLapWidth = 2, kWaterline = 62, kBootTop = 6;
constexpr int kKeel = kTextureSize / 2, kKeelHalf = 6;
float Strake(int fromGunwale, int v) {
  const int g = fromGunwale - kSheerWidth - kRubbingWidth;
  const int strake = g / kStrakeWidth, within = g % kStrakeWidth;
  const float down = float(within) / kStrakeWidth;
  const float form = 1 - 0.3f * float(g) / float(kWaterline - kSheerWidth - kRubbingWidth);
  const float tone = 0.9f + 0.1f * HashUnit(uint32_t(strake), 7, 103);
  const float grain =
      0.05f *
      (FractalNoise(float(v) / 40, float(fromGunwale) / 3, 1 << 16, 1 << 16, 2, 111) - 0.5f);
  float b = (0.76f - 0.1f * down) * form * tone + grain;
  if (within < kLapWidth) b = (0.44f + 0.1f * float(within)) * form;
  return b;
}

Field MarkedHull() {
  Field hull = PlankField(103);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const int fromGunwale = std::min(u, kTextureSize - 1 - u);
      float& b = hull.At(u, v);
      if (fromGunwale < kRailWidth)
        b = 0.72f;
      else if (fromGunwale < kSheerWidth)
        b = 0.04f + 0.06f * b;
      else if (fromGunwale < kSheerWidth + kRubbingWidth)
        b = 0.88f + 0.1f * b;
      else if (fromGunwale < kWaterline)
        b = Strake(fromGunwale, v);
      else if (fromGunwale < kWaterline + kBootTop)
        b = 0.8f + 0.08f * b;
      else
        b = 0.56f + 0.08f * b;
      b = std::clamp(b, 0.0f, 1.0f);
    }
  return hull;
}

// The bottom below the boot-top, wet and turned from the light: in the
// half-light just under the stripe, darkening toward the keel, the planks'
// seams still showing through. The keel itself keeps the dry wood.
Field WetBottom(const Field& planks) {
  Field glow = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const float fromGunwale = float(std::min(u, kTextureSize - 1 - u));
      const float lift = Smooth(float(kWaterline + kBootTop), float(kKeel), fromGunwale);
      glow.At(u, v) =
          std::clamp((0.85f - 0.55f * lift) * (0.55f + 0.45f * planks.At(u, v)), 0.0f, 1.0f);
    }
  return glow;
}

// The mesh maps the mast and the yard onto texels of the bottom: there the
// wood stays wood, or the spars would read as streaks of the water. Each of
// a spar's faces takes 13 texels across, shaded as a round pole lit down
// its middle, with the grain faint along it.
struct SparTexels {
  int u0, u1, v0, v1;  // u0 <= u < u1, v0 <= v < v1
};
constexpr SparTexels kSpars[] = {{102, 154, 60, 168}, {77, 102, 109, 198}};
constexpr int kSparFace = 13;

const SparTexels* SparAt(int u, int v) {
  for (const SparTexels& s : kSpars)
    if (u >= s.u0 && u < s.u1 && v >= s.v0 && v < s.v1) return &s;
  return nullptr;
}

float SparWood(const SparTexels& spar, int u, float grain) {
  const float x = (float((u - spar.u0) % kSparFace) + 0.5f) / kSparFace;
  return std::clamp(0.38f + 0.4f * std::sin(float(kTau) / 2 * x) + 0.1f * (grain - 0.5f), 0.0f,
                    1.0f);
}

Picture LitHull(const Palette& palette) {
  const Field planks = PlankField(103);
  Field wood = MarkedHull();
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u)
      if (const SparTexels* spar = SparAt(u, v))
        wood.At(u, v) = SparWood(*spar, u, planks.At(u, v));
  Picture hull = ShadeRamp(wood, palette, kWoodFirst, kWoodLast);
  const Picture glow = ShadeRamp(WetBottom(planks), palette, kWetFirst, kWetLast);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u)
      if (std::min(u, kTextureSize - 1 - u) >= kWaterline + kBootTop &&
          std::abs(u - kKeel) > kKeelHalf && SparAt(u, v) == nullptr)
        hull.pixels[size_t(v) * kTextureSize + u] = glow.pixels[size_t(v) * kTextureSize + u];
  return hull;
}

}  // namespace

std::vector<ArtFile> DrawWhirlpool() {
  Palette palette{};
  FillWater(palette);
  FillRamp(palette, kWoodFirst, kWoodLast, kBoatWood);
  FillRamp(palette, kWetFirst, kWetLast, kWetWood);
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
