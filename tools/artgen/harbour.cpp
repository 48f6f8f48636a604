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

// The sea mark on the skerry: a timber cross on a cairn of stones.
void PaintSeaMark(RgbImage& image, float x, float base) {
  Shape cairn{{{x - 34, base},
               {x - 22, base - 26},
               {x - 8, base - 34},
               {x + 10, base - 33},
               {x + 24, base - 22},
               {x + 36, base}}};
  Paint(image, FillShape(W, H, cairn), Hex(0x4a4640));
  for (int i = 0; i < 14; ++i) {
    const float sx = x - 26 + 52 * HashUnit(uint32_t(i), 1, 77),
                sy = base - 4 - 24 * HashUnit(uint32_t(i), 2, 77);
    Paint(image, FillShape(W, H, {Ellipse(sx, sy, 6, 4)}),
          Mix(Hex(0x6a645a), Hex(0x8a8478), HashUnit(uint32_t(i), 3, 77)), 0.8f);
  }
  Paint(image, FillShape(W, H, {Rectangle(x - 3, base - 96, x + 3, base - 30)}), Hex(0xe8e0d0));
  Paint(image, FillShape(W, H, {Rectangle(x - 20, base - 80, x + 20, base - 74)}), Hex(0xe8e0d0));
  Paint(image, FillShape(W, H, {Rectangle(x + 1, base - 96, x + 3, base - 30)}), Hex(0x9a9080),
        0.6f);
}

RgbImage Background() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 128;
  SkyLook sky{
      {{0, Hex(0x1e4a8a)}, {0.55f, Hex(0x5a8ac0)}, {0.9f, Hex(0xe0b890)}, {1, Hex(0xf4d0a0)}},
      Hex(0xfff2d0),
      {520, 92},
      20,
      Hex(0x806040),
      160,
      Hex(0xfff4e8),
      Hex(0x8a8aa8),
      0.5f,
      81};
  PaintSky(image, horizon, sky);
  PaintIsland(image, horizon, 300, 470, 14, Hex(0x7a8a98), 82);
  SeaLook sea{{{0, Hex(0x6a8aa8)}, {0.3f, Hex(0x2a5a80)}, {1, Hex(0x0c2a48)}},
              Hex(0xb0d0e0),
              0.35f,
              Hex(0xfff0c8),
              520,
              50,
              1.1f,
              83};
  PaintSea(image, horizon, sea);
  // The skerry on the left, rising out of the swell.
  Outline rock{{0, 300}, {0, 150}};
  CurveTo(rock, {40, 140}, {110, 146}, {150, 168});
  CurveTo(rock, {190, 190}, {200, 230}, {230, 300});
  const Mask rockMask = FillShape(W, H, {rock});
  // Foam where the swell breaks on the rock.
  const Mask surf = GrowMask(rockMask, 8);
  PaintWith(
      image, surf,
      [](int x, int y) {
        return Mix(Hex(0x8ab0c0), Hex(0xf4f8f8),
                   FractalNoise(x / 6.0f, y / 4.0f, 1 << 16, 1 << 16, 3, 85));
      },
      0.8f);
  // Granite: cracked and lichened, lit from the sun on the right, darker low down.
  const Mask lit =
      BlurMask(ShiftMask(rockMask, -12, 10), 6);  // the rock as seen from the sun's side
  PaintWith(image, rockMask, [&](int x, int y) {
    const float n = FractalNoise(x / 30.0f, y / 22.0f, 1 << 16, 1 << 16, 5, 84);
    const float crack = std::pow(
        1.0f - std::abs(FractalNoise(x / 40.0f, y / 12.0f, 1 << 16, 1 << 16, 3, 86) * 2 - 1),
        12.0f);
    const float edge = 1.0f - lit.At(x, y);
    float t =
        std::clamp(0.5f + (n - 0.5f) * 1.2f + 0.45f * edge - float(y - 150) / 400, 0.0f, 1.0f);
    t *= 1.0f - 0.6f * crack;
    const Rgb stone = SampleGradient(
        {{0, Hex(0x1e1a1c)}, {0.5f, Hex(0x5a4e48)}, {0.8f, Hex(0x9a8a78)}, {1, Hex(0xd8c4a4)}}, t);
    const float lichen = std::clamp(
        (FractalNoise(x / 10.0f, y / 10.0f, 1 << 16, 1 << 16, 3, 87) - 0.62f) * 5, 0.0f, 1.0f);
    return Mix(stone, Hex(0xb09a40), lichen * 0.5f * (1.0f - float(y - 140) / 160));
  });
  PaintSeaMark(image, 70, 150);
  return image;
}

// The hull's planks with the paint a working boat carries: a light rail
// along the sheer at either gunwale (texU 1..10 and 245..254), a dark
// boot-top stripe where the hull meets the water and darker bottom paint
// below it, so that the boat sits in the sea instead of on it.
Field PaintedHull(Field planks) {
  for (int v = 0; v < planks.height; ++v)
    for (int u = 0; u < planks.width; ++u) {
      const int side = std::min(u, 255 - u);  // 0 at a gunwale, 127 at the keel
      float& b = planks.At(u, v);
      if (side >= 1 && side <= 10) b = std::min(1.0f, b + 0.25f);
      if (side >= kWaterline && side < kWaterline + 6) b *= 0.15f;
      if (side >= kWaterline + 6) b *= 0.55f;
    }
  return planks;
}

}  // namespace

std::vector<ArtFile> DrawHarbour() {
  Palette palette{};
  FillRamp(palette, kWoodFirst, kWoodLast, kBoatWood);
  FillRamp(palette, kSailFirst, kSailLast, kBoatCanvas);
  const RgbImage background = Background();
  std::vector<Picture> painted =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&background});
  // Entry 0 shows in the bars and in the one cleared frame between the whale
  // and the coast: a dark sea-blue, so that the clear reads as a dip. No
  // pixel of the painting uses it.
  SetEntry(painted[0].palette, 0, Hex(0x081828));
  palette = painted[0].palette;
  return {
      {"kors.pcx", painted[0]},
      {"sailtxt2.pcx", ShadeRamp(SailCloth(202), palette, kSailFirst, kSailLast)},
      {"boattxt2.pcx", ShadeRamp(PaintedHull(PlankField(102)), palette, kWoodFirst, kWoodLast)},
  };
}

}  // namespace artgen
