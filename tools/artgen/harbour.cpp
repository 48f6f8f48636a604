// The still background that the boat sails away from and back to, with the
// hull and sail textures that are drawn over it. The boat is drawn in the
// background's palette and the background later in the boat's, so the three
// share one palette: ramps for the boat's oiled wood and moonlit canvas at the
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

// The sea mark on the skerry: a timber cross on a cairn of stones, a
// lantern hung at its head for the boats coming home after dark.
void PaintSeaMark(RgbImage& image, float x, float base) {
  Shape cairn{{{x - 34, base},
               {x - 22, base - 26},
               {x - 8, base - 34},
               {x + 10, base - 33},
               {x + 24, base - 22},
               {x + 36, base}}};
  Paint(image, FillShape(W, H, cairn), Hex(0x0c0c14));
  for (int i = 0; i < 14; ++i) {
    const float sx = x - 26 + 52 * HashUnit(uint32_t(i), 1, 77),
                sy = base - 4 - 24 * HashUnit(uint32_t(i), 2, 77);
    const float rx = 4.5f + 2.5f * HashUnit(uint32_t(i), 4, 77),
                ry = 3 + HashUnit(uint32_t(i), 5, 77);
    Paint(image, FillShape(W, H, {Ellipse(sx, sy, rx, ry)}),
          Mix(Hex(0x0e0e18), Hex(0x22242e), HashUnit(uint32_t(i), 3, 77)), 0.9f);
    // Each stone's top toward the moon catches a little of its light.
    Paint(image,
          FillShape(W, H, {Ellipse(sx + rx * 0.25f, sy - ry * 0.45f, rx * 0.55f, ry * 0.35f)}),
          Hex(0x5a5e72), 0.5f);
  }
  // Weathered timber in its own shade, the edge toward the moon silvered.
  Paint(image, FillShape(W, H, {Rectangle(x - 3, base - 96, x + 3, base - 30)}), Hex(0x24222a));
  Paint(image, FillShape(W, H, {Rectangle(x - 20, base - 80, x + 20, base - 74)}), Hex(0x24222a));
  Paint(image, FillShape(W, H, {Rectangle(x + 1, base - 96, x + 3, base - 30)}), Hex(0x8a90a8),
        0.8f);
  Paint(image, FillShape(W, H, {Rectangle(x - 20, base - 80, x + 20, base - 78)}), Hex(0x8a90a8),
        0.6f);
  // The lantern under the crossbar, its glow on the timber round it.
  const Point lamp = {x + 14, base - 68};
  Paint(image, FillShape(W, H, {Stroke({{x + 14, base - 74}, {x + 14, base - 71}}, 0.8f)}),
        Hex(0x24222a));
  AddGlow(image, lamp, 16, Hex(0x5a3810));
  Paint(image, FillShape(W, H, {Rectangle(lamp.x - 2.5f, lamp.y - 3, lamp.x + 2.5f, lamp.y + 3)}),
        Hex(0xffd890));
}

// A cottage on the island with its window lit, and the window's light
// lying on the water below it as a broken streak.
void PaintCottage(RgbImage& image, Point base, int horizon) {
  Shape house{
      Rectangle(base.x - 4, base.y - 6, base.x + 4, base.y + 2),
      {{base.x - 5.5f, base.y - 5.5f}, {base.x, base.y - 10}, {base.x + 5.5f, base.y - 5.5f}}};
  Paint(image, FillShape(W, H, house), Hex(0x0a0812));
  AddGlow(image, {base.x - 1, base.y - 3}, 6, Hex(0x2a1a0c));
  Paint(image, FillShape(W, H, {Rectangle(base.x - 2.5f, base.y - 4, base.x - 0.5f, base.y - 2)}),
        Hex(0xffc870));
  for (int y = horizon + 1; y < horizon + 22; ++y) {
    const float rows = float(y - horizon);
    for (int x = int(base.x) - 4; x <= int(base.x) + 3; ++x) {
      const float across = (float(x) - base.x + 1.5f) / (1.0f + rows * 0.08f);
      const float n = FractalNoise(float(x) / 2.0f, 40.0f / (rows + 1.0f), 1 << 16, 1 << 16, 2, 76);
      const float streak = std::exp(-across * across) * std::clamp((n - 0.45f) * 4, 0.0f, 1.0f);
      image.At(x, y) =
          Add(image.At(x, y), Scale(Hex(0xc08040), streak * (1.0f - rows / 22.0f) * 0.8f));
    }
  }
}

// Sparse bright dashes where ripples catch the moon, dense on its path,
// warm ones under the afterglow, and fine dark troughs elsewhere: they
// shrink toward the horizon, so the water lies flat at any size.
void PaintRipples(RgbImage& image, int horizon, Point moon) {
  for (int y = horizon + 1; y < H; ++y) {
    const float rows = float(y - horizon);
    const float scale = 1.0f + rows / 45.0f;  // ripple length in pixels grows toward the viewer
    for (int x = 0; x < W; ++x) {
      const float n =
          FractalNoise(float(x) / (4.0f * scale), rows / (0.6f * scale), 1 << 20, 1 << 20, 2, 88);
      const float across = (float(x) - moon.x) / (20.0f + rows * 0.45f);
      const float path = std::exp(-across * across);
      const float afterglow =
          std::clamp((float(x) - 330) / 200, 0.0f, 1.0f) * std::max(0.0f, 1 - rows / 60);
      const float glint = std::clamp((n - 0.72f + 0.12f * path) * 6.0f, 0.0f, 1.0f);
      const float trough = std::clamp((0.3f - n) * 4.0f, 0.0f, 1.0f);
      Rgb& c = image.At(x, y);
      c = Mix(c, Hex(0x01030a), trough * 0.45f * (1.0f - path));
      c = Mix(c, Hex(0xfff2d4), glint * (0.04f + 0.85f * path));
      c = Mix(c, Hex(0xd88050), glint * 0.5f * afterglow);
    }
  }
}

// Stars coming out above the afterglow, thinning toward the horizon and
// lost in the moon's halo.
void PaintStars(RgbImage& image, int horizon, Point moon) {
  for (int i = 0; i < 240; ++i) {
    const int x = int(Hash(uint32_t(i), 1, 79) % uint32_t(W));
    const int y = int(Hash(uint32_t(i), 2, 79) % uint32_t(horizon - 30));
    const float high = 1.0f - float(y) / float(horizon - 30);
    const float halo =
        std::clamp(std::hypot(float(x) - moon.x, float(y) - moon.y) / 90 - 0.4f, 0.0f, 1.0f);
    const float b = (0.25f + 0.75f * HashUnit(uint32_t(i), 3, 79)) * high * halo;
    image.At(x, y) = Add(image.At(x, y), Scale(Hex(0xe0e8ff), b * 0.8f));
  }
}

// The moon rising over the bay: a pale gold disc, darker toward its rim,
// with grey seas, in a wide halo.
void PaintRisingMoon(RgbImage& image, Point at, float r) {
  const MoonLook look = {
      5.5f, 2.0f, Hex(0x1a2038), Hex(0x3a3a44), Hex(0xfff4d8), Hex(0xc0b498), Hex(0xa09078),
      6.0f, 78,   0.4f,          0.6f};
  PaintMoon(image, at, r, look);
}

// The coast after sundown. The afterglow lies behind the island to the
// right; the moon rises over the bay, so its path runs across the water
// where the boat comes home and the boat shows in it as a dark hull under
// lit canvas at any distance. The whole picture stays dark, as dark as the
// whale's sea: the one cleared frame between them is then a dip, not a flash.
constexpr Point kMoon = {192, 74};

RgbImage Background() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 128;
  SkyLook sky{{{0, Hex(0x03050f)},
               {0.45f, Hex(0x0a1230)},
               {0.75f, Hex(0x1c2048)},
               {0.9f, Hex(0x3a2c50)},
               {1, Hex(0x6a3c46)}},
              {},
              kMoon,
              0,
              Hex(0x000000),
              0,
              Hex(0x7a4658),
              Hex(0x0a0e22),
              0.4f,
              81};
  PaintSky(image, horizon, sky);
  // The afterglow: ember along the horizon, strongest where the sun went down.
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < W; ++x) {
      const float low = float(y) / horizon;
      const float side = std::exp(-std::pow((float(x) - 560) / 260, 2.0f));
      const float glow = std::pow(low, 6.0f) * (0.3f + 0.7f * side);
      image.At(x, y) =
          Add(image.At(x, y), Scale(Mix(Hex(0x6a2a4a), Hex(0xe08a3a), std::pow(low, 12.0f)), glow));
    }
  PaintStars(image, horizon, kMoon);
  PaintRisingMoon(image, kMoon, 13);
  PaintIsland(image, horizon, 430, 610, 12, Hex(0x0e0a18), 82);
  SeaLook sea{
      {{0, Hex(0x34284a)}, {0.12f, Hex(0x121a38)}, {0.5f, Hex(0x080e22)}, {1, Hex(0x02050e)}},
      Hex(0x3a4c7a),
      0.38f,
      Hex(0xc8c0a0),
      kMoon.x,
      30,
      1.1f,
      83};
  PaintSea(image, horizon, sea);
  // The afterglow lies on the water under the island as a warm sheen.
  for (int y = horizon; y < horizon + 40; ++y)
    for (int x = 0; x < W; ++x) {
      const float side = std::exp(-std::pow((float(x) - 540) / 180, 2.0f));
      const float near = std::pow(1.0f - float(y - horizon) / 40, 3.0f);
      image.At(x, y) = Add(image.At(x, y), Scale(Hex(0x4a2030), side * near * 0.6f));
    }
  PaintRipples(image, horizon, kMoon);
  PaintCottage(image, {492, 119}, horizon);
  // The skerry on the left, rising out of the swell.
  Outline rock{{0, 300}, {0, 150}};
  CurveTo(rock, {40, 140}, {110, 146}, {150, 168});
  CurveTo(rock, {190, 190}, {200, 230}, {230, 300});
  const Mask rockMask = FillShape(W, H, {rock});
  // Foam where the swell breaks on the rock, pale in the moonlight.
  const Mask surf = GrowMask(rockMask, 8);
  PaintWith(
      image, surf,
      [](int x, int y) {
        return Mix(Hex(0x101a30), Hex(0x8a96b0),
                   FractalNoise(x / 6.0f, y / 4.0f, 1 << 16, 1 << 16, 3, 85));
      },
      0.6f);
  // Granite against the moon: dark and cracked, its edge toward the moon
  // rimmed silver, lichen on the top.
  const Mask lit = BlurMask(ShiftMask(rockMask, -12, 10), 6);
  PaintWith(image, rockMask, [&](int x, int y) {
    const float n = FractalNoise(x / 30.0f, y / 22.0f, 1 << 16, 1 << 16, 5, 84);
    const float crack = std::pow(
        1.0f - std::abs(FractalNoise(x / 40.0f, y / 12.0f, 1 << 16, 1 << 16, 3, 86) * 2 - 1),
        12.0f);
    const float edge = 1.0f - lit.At(x, y);
    float t =
        std::clamp(0.46f + (n - 0.5f) * 1.0f + 0.6f * edge - float(y - 150) / 300, 0.0f, 1.0f);
    t *= 1.0f - 0.6f * crack;
    const Rgb stone = SampleGradient(
        {{0, Hex(0x040408)}, {0.5f, Hex(0x12121c)}, {0.8f, Hex(0x2c2e40)}, {1, Hex(0x9a9cb4)}}, t);
    const float lichen = std::clamp(
        (FractalNoise(x / 10.0f, y / 10.0f, 1 << 16, 1 << 16, 3, 87) - 0.62f) * 5, 0.0f, 1.0f);
    return Mix(stone, Hex(0x3a3a2a), lichen * 0.45f * (1.0f - float(y - 140) / 160));
  });
  PaintSeaMark(image, 70, 150);
  return image;
}

// The boat under the moon: oiled planks warm from the lantern on board,
// darker than the moon's path, and canvas pale in the moonlight that stays
// light against the night sea.
const Gradient kTarredWood = {
    {0, Hex(0x120806)}, {0.45f, Hex(0x40200e)}, {0.78f, Hex(0x7e4824)}, {1, Hex(0xd09a66)}};
const Gradient kMoonlitCanvas = {
    {0, Hex(0x5e5a62)}, {0.55f, Hex(0xb4ac9c)}, {0.85f, Hex(0xece4d0)}, {1, Hex(0xfaf6ea)}};
const Rgb kNightSea = Hex(0x0a1a38);
// The coast's water round the boat where it sets out, out of the moon's path.
const Rgb kDeepSea = Hex(0x0e1630);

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
// dim brown mirror of the hull, crossed by the moon's glints, fading into
// the coast's own water over a trace of planks. Those last are also the
// floor seen inside the boat, so they keep that trace; drawn as wood, the
// bottom under a near boat reads as a grey slab instead of the sea. The
// boat then rides in the sea, with a wash and a reflection, instead of
// lying on it.
RgbImage HullInWater(const Field& planks) {
  RgbImage image = MakeRgbImage(256, 256);
  for (int v = 0; v < 256; ++v)
    for (int u = 0; u < 256; ++u) {
      const float below = float(std::min(u, 255 - u) - kWaterline);
      const float n = FractalNoise(float(v) / 9.0f, below / 2.0f, 1 << 16, 1 << 16, 3, 103);
      const float mirror = std::max(0.0f, 1.0f - below / float(kWaterDepth));
      Rgb water = Mix(kNightSea, Hex(0x3a2214), 0.55f * mirror * (0.6f + 0.4f * n));
      water = Mix(water, Hex(0xe8e4d0),
                  std::clamp((n - 0.7f) * 5.0f, 0.0f, 1.0f) * (below > 4 ? 0.7f : 0.0f));
      const float foam =
          std::clamp(1.0f - below / 3.0f, 0.0f, 1.0f) * std::clamp((n - 0.3f) * 4.0f, 0.0f, 1.0f);
      water = Mix(water, Hex(0xc8d0dc), foam);
      // Deeper down the swell's light and dark and a few glints, as on the
      // coast's water round the boat, over a trace of the planks.
      const float swell = FractalNoise(float(v) / 24.0f, below / 8.0f, 1 << 16, 1 << 16, 3, 104);
      Rgb sea =
          Mix(Scale(kDeepSea, 0.45f), Hex(0x121a36), std::clamp(swell * 1.3f - 0.2f, 0.0f, 1.0f));
      sea = Mix(sea, Hex(0xe8e4d0), std::clamp((n - 0.74f) * 5.0f, 0.0f, 1.0f) * 0.2f);
      const Rgb shaded = Mix(sea, SampleGradient(kTarredWood, planks.At(u, v) * 0.6f), 0.12f);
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
  FillRamp(palette, kSailFirst, kSailLast, kMoonlitCanvas);
  const RgbImage background = Background();
  std::vector<Picture> painted =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&background});
  // Entry 0 shows in the bars and in the one cleared frame between the
  // whale and the coast (no pixel of the painting or the textures uses it):
  // the night sea-blue, all but black, so the clear dims the dark picture
  // for a refresh instead of blinking.
  SetEntry(painted[0].palette, 0, Hex(0x0c1024));
  palette = painted[0].palette;
  return {
      {"kors.pcx", painted[0]},
      {"sailtxt2.pcx", ShadeRamp(SailCloth(202), palette, kSailFirst, kSailLast)},
      {"boattxt2.pcx", Hull(palette)},
  };
}

}  // namespace artgen
