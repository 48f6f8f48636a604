// The still background that the boat sails away from and back to, with the
// hull and sail textures that are drawn over it. The boat is drawn in the
// background's palette and the background later in the boat's, so the three
// share one palette: ramps for the boat's oiled wood and cream canvas at the
// bottom, the colours of the painting above them.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boat_textures.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/quantize.h"
#include "tools/artgen/sail_cloth.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr int kWoodFirst = 1, kWoodLast = 48;
constexpr int kSailFirst = 49, kSailLast = 88;
constexpr int kPaintingFirst = 89;
// Texels from the gunwale down the side to the boot-top stripe.
constexpr int kWaterline = 44;
// Texels below the waterline drawn as the sea; the bottom beyond them is
// also the floor seen inside the boat, so it stays tarred wood.
constexpr int kWaterDepth = 14;

// The sea mark on the skerry: a timber cross on a cairn of stones.
void PaintSeaMark(RgbImage& image, float x, float base) {
  Shape cairn{{{x - 34, base},
               {x - 22, base - 26},
               {x - 8, base - 34},
               {x + 10, base - 33},
               {x + 24, base - 22},
               {x + 36, base}}};
  Paint(image, FillShape(W, H, cairn), Hex(0x342a2e));
  for (int i = 0; i < 14; ++i) {
    const float sx = x - 26 + 52 * HashUnit(uint32_t(i), 1, 77),
                sy = base - 4 - 24 * HashUnit(uint32_t(i), 2, 77);
    Paint(image, FillShape(W, H, {Ellipse(sx, sy, 6, 4)}),
          Mix(Hex(0x54464a), Hex(0x8a6e60), HashUnit(uint32_t(i), 3, 77)), 0.8f);
  }
  // White paint in the shade of its own face, the edge toward the sun lit.
  Paint(image, FillShape(W, H, {Rectangle(x - 3, base - 96, x + 3, base - 30)}), Hex(0xd8c8bc));
  Paint(image, FillShape(W, H, {Rectangle(x - 20, base - 80, x + 20, base - 74)}), Hex(0xd8c8bc));
  Paint(image, FillShape(W, H, {Rectangle(x + 1, base - 96, x + 3, base - 30)}), Hex(0xffe4b8),
        0.8f);
  Paint(image, FillShape(W, H, {Rectangle(x - 20, base - 80, x + 20, base - 78)}), Hex(0xffe4b8),
        0.6f);
}

// Short bright dashes where ripples catch the sun, dense on its path and
// sparse beside it, and fine dark troughs elsewhere: they shrink toward the
// horizon, so the water lies flat and keeps its sparkle at any size.
void PaintRipples(RgbImage& image, int horizon, Point sun) {
  for (int y = horizon + 1; y < H; ++y) {
    const float rows = float(y - horizon);
    const float scale = 1.0f + rows / 45.0f;  // ripple length in pixels grows toward the viewer
    for (int x = 0; x < W; ++x) {
      const float n =
          FractalNoise(float(x) / (4.0f * scale), rows / (0.6f * scale), 1 << 20, 1 << 20, 2, 88);
      const float across = (float(x) - sun.x) / (26.0f + rows * 0.55f);
      const float path = std::exp(-across * across);
      const float glint = std::clamp((n - 0.72f + 0.12f * path) * 6.0f, 0.0f, 1.0f);
      const float trough = std::clamp((0.3f - n) * 4.0f, 0.0f, 1.0f);
      Rgb& c = image.At(x, y);
      c = Mix(c, Hex(0x061024), trough * 0.35f * (1.0f - path));
      c = Mix(c, Hex(0xffe0a8), glint * (0.07f + 0.8f * path));
    }
  }
}

// Three gulls heading out against the glow, dark wings bent in flight.
void PaintGulls(RgbImage& image) {
  const float gulls[][3] = {{318, 74, 7}, {344, 62, 9}, {366, 82, 6}};
  Shape wings;
  for (const auto& g : gulls) {
    const float x = g[0], y = g[1], s = g[2];
    wings.push_back(Stroke({{x - s, y - s * 0.3f}, {x - s * 0.5f, y - s * 0.45f}, {x, y}}, 1.3f));
    wings.push_back(Stroke({{x, y}, {x + s * 0.5f, y - s * 0.5f}, {x + s, y - s * 0.25f}}, 1.3f));
  }
  Paint(image, FillShape(W, H, wings), Hex(0x2a2032), 0.9f);
}

// The coast at sundown. The sun sets behind the sea mark's side of the bay,
// so its glitter runs across the water where the boat comes home and the
// boat shows against it as a dark hull under lit canvas at any distance.
constexpr Point kSun = {218, 121};

RgbImage Background() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 128;
  SkyLook sky{{{0, Hex(0x18285a)},
               {0.45f, Hex(0x4a5a92)},
               {0.75f, Hex(0xb07a86)},
               {0.92f, Hex(0xe8a070)},
               {1, Hex(0xf4c080)}},
              Hex(0xfff0c0),
              kSun,
              15,
              Hex(0x905028),
              190,
              Hex(0xffc890),
              Hex(0x5a4a72),
              0.45f,
              81};
  PaintSky(image, horizon, sky);
  PaintIsland(image, horizon, 430, 610, 12, Hex(0x5a4a68), 82);
  SeaLook sea{{{0, Hex(0x7a6a80)}, {0.25f, Hex(0x2e4a78)}, {1, Hex(0x0a1a38)}},
              Hex(0xc89880),
              0.35f,
              Hex(0xc07c44),
              kSun.x,
              56,
              1.1f,
              83};
  PaintSea(image, horizon, sea);
  PaintRipples(image, horizon, kSun);
  // The skerry on the left, rising out of the swell.
  Outline rock{{0, 300}, {0, 150}};
  CurveTo(rock, {40, 140}, {110, 146}, {150, 168});
  CurveTo(rock, {190, 190}, {200, 230}, {230, 300});
  const Mask rockMask = FillShape(W, H, {rock});
  // Foam where the swell breaks on the rock, catching the sunset.
  const Mask surf = GrowMask(rockMask, 8);
  PaintWith(
      image, surf,
      [](int x, int y) {
        return Mix(Hex(0x6a7a98), Hex(0xf8e4d0),
                   FractalNoise(x / 6.0f, y / 4.0f, 1 << 16, 1 << 16, 3, 85));
      },
      0.75f);
  // Granite against the light: dark and cracked, its edge toward the sun
  // rimmed warm, lichen on the top.
  const Mask lit = BlurMask(ShiftMask(rockMask, -12, 10), 6);
  PaintWith(image, rockMask, [&](int x, int y) {
    const float n = FractalNoise(x / 30.0f, y / 22.0f, 1 << 16, 1 << 16, 5, 84);
    const float crack = std::pow(
        1.0f - std::abs(FractalNoise(x / 40.0f, y / 12.0f, 1 << 16, 1 << 16, 3, 86) * 2 - 1),
        12.0f);
    const float edge = 1.0f - lit.At(x, y);
    float t =
        std::clamp(0.42f + (n - 0.5f) * 1.1f + 0.55f * edge - float(y - 150) / 360, 0.0f, 1.0f);
    t *= 1.0f - 0.6f * crack;
    const Rgb stone = SampleGradient(
        {{0, Hex(0x140f14)}, {0.5f, Hex(0x403238)}, {0.8f, Hex(0x7a5e58)}, {1, Hex(0xe8b07a)}}, t);
    const float lichen = std::clamp(
        (FractalNoise(x / 10.0f, y / 10.0f, 1 << 16, 1 << 16, 3, 87) - 0.62f) * 5, 0.0f, 1.0f);
    return Mix(stone, Hex(0x9a8038), lichen * 0.45f * (1.0f - float(y - 140) / 160));
  });
  PaintSeaMark(image, 70, 150);
  PaintGulls(image);
  return image;
}

// The boat against the sunset: tarred planks that stay dark against the
// glitter, and canvas warmed by the low sun that stays light against the sea.
const Gradient kTarredWood = {
    {0, Hex(0x160a06)}, {0.45f, Hex(0x46220e)}, {0.78f, Hex(0x8a4a20)}, {1, Hex(0xe0a060)}};
const Gradient kSunlitCanvas = {
    {0, Hex(0x7a6250)}, {0.55f, Hex(0xcaa882)}, {0.85f, Hex(0xffe6c0)}, {1, Hex(0xfff6e4)}};
const Rgb kNightSea = Hex(0x0a1a38);

// The hull's planks with the paint a working boat carries: a light rail
// along the sheer at either gunwale (texU 1..10 and 245..254) and a dark
// strake just above the water.
Field PaintedHull(Field planks) {
  for (int v = 0; v < planks.height; ++v)
    for (int u = 0; u < planks.width; ++u) {
      const int side = std::min(u, 255 - u);  // 0 at a gunwale, 127 at the keel
      float& b = planks.At(u, v);
      if (side >= 1 && side <= 10) b = std::min(1.0f, b + 0.25f);
      if (side >= kWaterline - 4 && side < kWaterline) b *= 0.3f;
    }
  return planks;
}

// Below the waterline the hull is drawn as the sea it sits in: a broken
// line of foam where the water climbs the planks, then dark water holding a
// dim brown mirror of the hull, crossed by the sun's glints, fading into
// planks in the sea's shade. Those last are also the floor seen inside the
// boat, so they stay wood. The boat then rides in the sea, with a wash and
// a reflection, instead of lying on it.
RgbImage HullInWater(const Field& planks) {
  RgbImage image = MakeRgbImage(256, 256);
  for (int v = 0; v < 256; ++v)
    for (int u = 0; u < 256; ++u) {
      const float below = float(std::min(u, 255 - u) - kWaterline);
      const float n = FractalNoise(float(v) / 9.0f, below / 2.0f, 1 << 16, 1 << 16, 3, 103);
      const float mirror = std::max(0.0f, 1.0f - below / float(kWaterDepth));
      Rgb water = Mix(kNightSea, Hex(0x3a2214), 0.55f * mirror * (0.6f + 0.4f * n));
      water = Mix(water, Hex(0xffe0a8),
                  std::clamp((n - 0.7f) * 5.0f, 0.0f, 1.0f) * (below > 4 ? 0.7f : 0.0f));
      const float foam =
          std::clamp(1.0f - below / 3.0f, 0.0f, 1.0f) * std::clamp((n - 0.3f) * 4.0f, 0.0f, 1.0f);
      water = Mix(water, Hex(0xf4e0cc), foam);
      const Rgb shaded = Mix(SampleGradient(kTarredWood, planks.At(u, v) * 0.7f), kNightSea, 0.55f);
      image.At(u, v) =
          Mix(water, shaded, std::clamp((below - kWaterDepth) / 10.0f + 0.5f, 0.0f, 1.0f));
    }
  return image;
}

Picture Hull(const Palette& palette) {
  const Field planks = PaintedHull(PlankField(102));
  Picture hull = ShadeRamp(planks, palette, kWoodFirst, kWoodLast);
  const Picture water = Reduce(HullInWater(planks), palette, 1, 255, 0.5f);
  for (size_t i = 0; i < hull.pixels.size(); ++i)
    if (std::min(i % 256, 255 - i % 256) >= size_t(kWaterline)) hull.pixels[i] = water.pixels[i];
  return hull;
}

}  // namespace

std::vector<ArtFile> DrawHarbour() {
  Palette palette{};
  FillRamp(palette, kWoodFirst, kWoodLast, kTarredWood);
  FillRamp(palette, kSailFirst, kSailLast, kSunlitCanvas);
  const RgbImage background = Background();
  std::vector<Picture> painted =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&background});
  // Entry 0 shows only in the bars and in the one cleared frame between the
  // whale and the coast (no pixel of the painting or the textures uses it):
  // black, as round every slide, so the clear reads as a clean cut.
  SetEntry(painted[0].palette, 0, Hex(0x000000));
  palette = painted[0].palette;
  return {
      {"kors.pcx", painted[0]},
      {"sailtxt2.pcx", ShadeRamp(SailCloth(202), palette, kSailFirst, kSailLast)},
      {"boattxt2.pcx", Hull(palette)},
  };
}

}  // namespace artgen
