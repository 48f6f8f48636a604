// The textures of the boat on the sea at sunset. The scene lowers the index
// of every pixel by 350 minus half its depth, down to 0, and clears the frame
// (and the screen's bars) to entry 0. So entry 0 is the night, all but
// black, and the ramp rises from it: whatever recedes sinks back into the
// dark. The visible sea is lowered by some 70 entries at the foot of the
// frame to 250 under the horizon; the sail by 310 when the boat sets out to
// 70 as it passes, the hull's near side some 30 entries less. The ramp's
// lightness never falls along the index, so that two textures a fixed number
// of entries apart stay apart at every distance, and it rises steeply out of
// the night, so that a far boat, which sits in the bottom fifty entries for
// much of its crossing, shows its parts apart. Its hue follows the afterglow:
// a violet dusk, wine, red-brown, copper and gold, saturated, for the water
// and the wood, and above them a pale cream, so that the canvas, well above
// the planks, is gold over red-brown in mid-crossing and cloth beside golden
// wood near the eye. The three textures sit in three bands, water lowest,
// then the planks, then the canvas, so that at any depth the sea is darker
// than the hull and the hull darker than the sail; only the sun's path on the
// sea reaches the top, so that it shows nearly to the horizon.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/sail_cloth.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318531f;

// Lightness (CIE L*, 0..100) at stops along the index. Entry 1 steps clear
// of the night at once, so that the first texels of a far boat to rise above
// entry 0 are seen, not lost in haze; then it climbs fast through the bottom
// fifty entries, where the far sail sits over a far hull, and more evenly
// above, so that near the eye the canvas, the planks and the sea keep apart
// without the near sea glaring.
const struct {
  float index, lightness;
} kLightness[] = {{0, 4},   {1, 11},   {6, 17},   {20, 28},  {45, 42},
                  {80, 54}, {115, 64}, {150, 78}, {200, 93}, {255, 98}};

// Hue and saturation along the index; the lightness comes from the table
// above. The depth cue moves everything down the ramp alike, so each band
// serves what lies there at the moment: violet and wine for the dusk over the
// sea's troughs and for a far boat coming out of it; red-brown and copper for
// the planks through the crossing and the lit faces of the sea; gold for the
// canvas in mid-crossing and the near planks; from some 115 entries up, where
// the canvas sits as the boat comes near, the colour pales to cream, for the
// near canvas, the rail and the sun's path.
const Gradient kDuskHue = {
    {0.0f / 255, Hex(0x100c2c)},   {1.0f / 255, Hex(0x3a1636)},   {8.0f / 255, Hex(0x3e1e4e)},
    {18.0f / 255, Hex(0x5c1e36)},  {32.0f / 255, Hex(0x7a2a2c)},  {48.0f / 255, Hex(0x9a3c24)},
    {62.0f / 255, Hex(0xb25a24)},  {78.0f / 255, Hex(0xc8802c)},  {92.0f / 255, Hex(0xd08e30)},
    {106.0f / 255, Hex(0xd6a24e)}, {114.0f / 255, Hex(0xdab47c)}, {122.0f / 255, Hex(0xdcccb8)},
    {138.0f / 255, Hex(0xe4dac8)}, {255.0f / 255, Hex(0xf8f6f0)},
};

float Decode(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Encode(float c) {
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
float Luminance(const float lin[3]) {
  return 0.2126f * lin[0] + 0.7152f * lin[1] + 0.0722f * lin[2];
}

float TargetLuminance(int index) {
  size_t s = 1;
  while (s + 1 < std::size(kLightness) && kLightness[s].index < float(index)) ++s;
  const auto& a = kLightness[s - 1];
  const auto& b = kLightness[s];
  const float l =
      a.lightness + (b.lightness - a.lightness) * (float(index) - a.index) / (b.index - a.index);
  const float f = (l + 16) / 116;
  return l > 8 ? f * f * f : l / 903.3f;
}

// The hue's colour brought to the wanted luminance in linear light; where
// that would take a component past full, the colour is mixed toward white
// instead, as light surfaces bleach.
Rgb DuskEntry(int index) {
  const Rgb hue = SampleGradient(kDuskHue, float(index) / 255);
  float lin[3] = {Decode(hue.r), Decode(hue.g), Decode(hue.b)};
  const float wanted = TargetLuminance(index);
  const float scale = wanted / Luminance(lin);
  const float top = std::max({lin[0], lin[1], lin[2]}) * scale;
  if (top <= 1) {
    for (float& c : lin) c *= scale;
  } else {
    for (float& c : lin) c /= top / scale;
    const float y = Luminance(lin);
    const float toWhite = std::clamp((wanted - y) / (1 - y), 0.0f, 1.0f);
    for (float& c : lin) c += (1 - c) * toWhite;
  }
  return {Encode(lin[0]), Encode(lin[1]), Encode(lin[2])};
}

// Texel bands. The sea's body sits low: near the eye it shows whole, its
// troughs dark violet under copper crests, and beyond the middle distance
// only the crests and the path still rise out of the night, so that the boat
// stands out against a dark sea. The planks sit above the sea and the canvas
// above the planks, so that at any depth the boat is lighter than the water
// beside it. Glints reach the top.
constexpr float kTroughTexel = 84, kFaceTexel = 112, kCrestTexel = 180;
constexpr float kGlintHigh = 255, kSlopeLight = -1.6f;
// A glint's faint edge starts just under the crests' tops.
constexpr float kGlintFloor = 190;
constexpr float kPlankLow = 165, kPlankHigh = 199;
// The hull's side nears the eye toward the bow (texV 28 to 232), which the
// depth cue brightens; the planks darken a little toward it to even that out.
constexpr float kBowShade = 30;
// The outer half of the top strake at either gunwale (texU 1..8 and
// 247..254) is painted light, up to the ramp's top: a rail that outlines the
// hull and is the first of the boat to show out of the dark, since the sail
// stands farther off amidships.
constexpr float kSheerLift = 64;
// The upper strakes catch the low light and the lower ones stay in shade,
// so a far hull still shows its topsides under the sail.
constexpr float kTopsideLift = 16, kTopsideWidth = 44;
// Below the topsides the planks darken toward the waterline, so that the
// near hull, where it stands in the sun's path, is cut off from the lit
// water by a band of shade instead of running into it.
constexpr float kWaterlineFrom = 20, kWaterlineWidth = 28, kWaterlineCut = 24;
constexpr float kCanvasLow = 217, kCanvasHigh = 266;
// The low sun stands ahead of the boat, so the fore cloths (high texU) take
// its light and the aft ones turn away into shade, and the seams between the
// cloths are cut deeper, so that the canvas reads as sewn cloth, not a slab.
constexpr float kCanvasSideLight = 36, kCanvasSeamBelow = 0.35f, kCanvasSeamCut = 14;
// Plank field values below this are seams; they are cut this many entries deeper.
constexpr float kSeamBelow = 0.3f, kSeamCut = 18;
// The mast and the yard take their texels from the bottom of the hull (texU
// 77..154), which stays under the sea. They stand amidships, farther off
// than the hull's near side, so they are painted lighter to keep them wood.
constexpr float kSparFirst = 72, kSparLast = 160, kSparLift = 24;

float Wave(float cycles) { return std::cos(kTau * cycles); }
float Peak(float wave, float sharpness) { return std::pow(0.5f + 0.5f * wave, sharpness); }

// Long swells as crests running across the texture (along texU), so that
// in perspective they lie as bands that close up toward the horizon, with a
// chop over them that comes and goes along the crests, so that they break
// into segments instead of running as streaks across the whole sea; a fine
// ripple gives the near sea a grain. Whole numbers of cycles both ways, so
// that it tiles: the scene slides it a row per frame, cyclically. 0..1.
float SeaHeight(int u, int v) {
  const float x = float(u) / 256, y = float(v) / 256;
  const float wander = FractalNoise(float(u) / 32, float(v) / 32, 8, 8, 3, 43) - 0.5f;
  const float patch = FractalNoise(float(u) / 16, float(v) / 8, 16, 32, 2, 45);
  const float swell = Peak(Wave(6 * y + x + 0.6f * wander), 2.0f);
  const float chop = 0.5f * Peak(Wave(13 * y - 2 * x + 1.5f * wander + 0.3f), 2.0f) +
                     0.3f * Peak(Wave(19 * y + 3 * x + 2.0f * wander + 0.7f), 2.0f) +
                     0.2f * Peak(Wave(25 * y - 5 * x + 2.5f * wander + 0.2f), 2.0f);
  const float strength = std::clamp((patch - 0.3f) * 2.5f, 0.15f, 1.0f);
  const float ripple = Peak(Wave(47 * y + 11 * x + 3.0f * wander), 3.0f) - 0.3f;
  return std::clamp(0.55f * swell + 0.45f * chop * strength / 0.8f + 0.08f * ripple, 0.0f, 1.0f);
}

// The low sun's path on the sea: a band of texU under the middle of the
// screen (the disc's centre is texU 130) where the swells are lit. Its
// troughs sit as high as the sea's crests elsewhere and its crests at the top
// of the ramp, so that it shows as gold bands nearly to the horizon, the
// sliding texture carrying them toward the eye, and, when the surface sinks
// at the end, it is the last of the sea to go.
constexpr float kPathU = 130, kPathWidth = 13;
constexpr float kPathTrough = 170;
float PathWeight(int u) {
  const float d = (float(u) - kPathU) / kPathWidth;
  return std::exp(-d * d);
}

// Crests catch the light in small clusters strung along them (along texU): a
// bright core with dimmer texels either side, so that near the eye, where a
// texel covers several pixels, a glint is a soft fleck rather than a square.
// Each cell of the texture may hold one, the more likely the higher the sea
// at its core; along the path of light they are many and bright, with a
// faint texel above and below, elsewhere few, dim and one row high. 0..1 at
// each texel, 0 where no glint reaches.
constexpr int kGlintCellU = 8, kGlintCellV = 4;
constexpr float kGlintReachU = 2.6f, kGlintReachV = 1.3f;
float GlintCore(int cu, int cv, int u, int v) {
  const int cellsU = kTextureSize / kGlintCellU, cellsV = kTextureSize / kGlintCellV;
  cu = (cu + cellsU) % cellsU;
  cv = (cv + cellsV) % cellsV;
  const int coreU = cu * kGlintCellU + int(HashUnit(uint32_t(cu), uint32_t(cv), 48) * kGlintCellU);
  const int coreV = cv * kGlintCellV + int(HashUnit(uint32_t(cu), uint32_t(cv), 49) * kGlintCellV);
  const float height = SeaHeight(coreU, coreV);
  const float crest = std::max(height - 0.6f, 0.0f) / 0.4f;
  const float path = PathWeight(coreU) * std::clamp((height - 0.3f) / 0.4f, 0.0f, 1.0f);
  if (HashUnit(uint32_t(cu), uint32_t(cv), 46) >= 0.3f * crest + 0.8f * path) return 0;
  // Distances across the texture's wrap, so that the sea still tiles.
  auto apart = [](int a, int b) {
    const int d = std::abs(a - b) % kTextureSize;
    return float(std::min(d, kTextureSize - d));
  };
  const float reachV = PathWeight(coreU) > 0.3f ? kGlintReachV : 0.9f;
  const float reach = 1 - apart(u, coreU) / kGlintReachU - apart(v, coreV) / reachV;
  const float strength = std::max(HashUnit(uint32_t(cu), uint32_t(cv), 47), path);
  return std::max(reach, 0.0f) * (0.75f + 0.25f * strength);
}

float Glint(int u, int v) {
  const int cu = u / kGlintCellU, cv = v / kGlintCellV;
  float glint = 0;
  for (int dv = -1; dv <= 1; ++dv)
    for (int du = -1; du <= 1; ++du) glint = std::max(glint, GlintCore(cu + du, cv + dv, u, v));
  return glint;
}

// The sea's brightness: its height, with the faces that tilt toward the
// light lit and those that tilt away in shade, so that each crest has a lit
// slope and a dark one and the waves stand out.
float SeaLight(int u, int v) {
  const float h = SeaHeight(u, v);
  const float slope =
      SeaHeight(u, (v + 1) % kTextureSize) - SeaHeight(u, (v + kTextureSize - 1) % kTextureSize);
  return std::clamp(0.65f * h + kSlopeLight * slope + 0.14f, 0.0f, 1.0f);
}

Picture SeaTexture(const Palette& palette) {
  Picture picture = MakePicture(kTextureSize, kTextureSize);
  picture.palette = palette;
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      const float h = SeaLight(u, v);
      const float glint = Glint(u, v);
      float texel =
          h < 0.6f ? kTroughTexel + (kFaceTexel - kTroughTexel) * h / 0.6f
                   : kFaceTexel + (kCrestTexel - kFaceTexel) * std::pow((h - 0.6f) / 0.4f, 1.5f);
      const float lit = kPathTrough + (kGlintHigh - kPathTrough) * h;
      texel = std::min(std::max(texel, texel + (lit - texel) * PathWeight(u)), kGlintHigh);
      // Away from the path a glint is a dimmer fleck, so that near the eye
      // it stays a glimmer on the crest rather than a white star.
      const float reach = glint * (0.6f + 0.4f * PathWeight(u));
      if (glint > 0) texel = std::max(texel, kGlintFloor + (kGlintHigh - kGlintFloor) * reach);
      picture.pixels[size_t(v) * kTextureSize + u] = uint8_t(std::lround(texel));
    }
  return picture;
}

Field OnRamp(const Field& field, float low, float high) {
  Field placed = field;
  for (float& v : placed.value) v = std::clamp((low + (high - low) * v) / 255.0f, 0.0f, 1.0f);
  return placed;
}

Field CanvasOnRamp(const Field& cloth) {
  Field placed = OnRamp(cloth, kCanvasLow, kCanvasHigh);
  for (int v = 0; v < placed.height; ++v)
    for (int u = 0; u < placed.width; ++u) {
      const float side = kCanvasSideLight * (float(u) / 255 - 0.3f);
      const float seam = std::max(kCanvasSeamBelow - cloth.At(u, v), 0.0f) / kCanvasSeamBelow;
      placed.At(u, v) += (side - kCanvasSeamCut * seam) / 255;
    }
  return placed;
}

// Seams and butt joints are cut deeper than the planks' own shading, so
// that they stay dark lines when the depth cue has lowered the planks.
Field HullOnRamp(const Field& planks) {
  Field placed = OnRamp(planks, kPlankLow, kPlankHigh);
  for (int v = 0; v < placed.height; ++v)
    for (int u = 0; u < placed.width; ++u) {
      const int fromGunwale = std::min(u, kTextureSize - 1 - u);
      const bool sheer = fromGunwale >= 1 && fromGunwale <= 8;
      const float topside = kTopsideLift * std::max(0.0f, 1 - float(fromGunwale) / kTopsideWidth);
      const float waterline =
          kWaterlineCut *
          std::clamp((float(fromGunwale) - kWaterlineFrom) / kWaterlineWidth, 0.0f, 1.0f);
      const float seam = std::max(kSeamBelow - planks.At(u, v), 0.0f) / kSeamBelow;
      const float spar = std::sin(
          kTau / 2 * std::clamp((float(u) - kSparFirst) / (kSparLast - kSparFirst), 0.0f, 1.0f));
      placed.At(u, v) +=
          ((sheer ? kSheerLift : 0) + topside + kSparLift * std::min(1.0f, 2 * spar) -
           kSeamCut * seam - waterline - kBowShade * std::clamp(float(v - 28) / 204, 0.0f, 1.0f)) /
          255;
    }
  return placed;
}

}  // namespace

std::vector<ArtFile> DrawDuskTextures() {
  Palette palette{};
  for (int i = 0; i < 256; ++i) SetEntry(palette, i, DuskEntry(i));
  return {
      {"water256.pcx", SeaTexture(palette)},
      {"boattxt.pcx", ShadeRamp(HullOnRamp(PlankField(101)), palette, 0, 255, 0)},
      {"sailbw.pcx", ShadeRamp(CanvasOnRamp(SailCloth(201)), palette, 0, 255, 0)},
  };
}

}  // namespace artgen
