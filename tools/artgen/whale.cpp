// The interlude under the surface: a whale glides through blue light, and
// bubbles of its breath rise on the left and on the right. The two bubble
// pictures hold the bubbles at the places the scene cuts them from; every
// other pixel is the key colour 255, so the whale picture shows through.
// Bubbles are painted over the whale picture itself, so their soft edges
// blend into exactly what lies behind them.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr uint8_t kKey = 255;

struct Area {
  int x0, y0, x1, y1;  // right and bottom exclusive
};
constexpr Area kLeft = {220, 1, 360, 160};
constexpr Area kRight = {420, 1, 580, 160};

// A far school of small fish, faded into the blue.
void PaintFishes(RgbImage& image) {
  Shape school;
  for (int i = 0; i < 28; ++i) {
    const float x = 60 + 150 * HashUnit(uint32_t(i), 1, 93),
                y = 50 + 70 * HashUnit(uint32_t(i), 2, 93);
    const float size = 3 + 2 * HashUnit(uint32_t(i), 3, 93);
    school.push_back(Ellipse(x, y, size, size * 0.4f, 16));
    school.push_back({{x - size * 0.8f, y},
                      {x - size * 1.6f, y - size * 0.5f},
                      {x - size * 1.6f, y + size * 0.5f}});
  }
  Paint(image, FillShape(W, H, school), Hex(0x0a4060), 0.55f);
}

// A humpback gliding right: knobbly head, long pale flippers, throat pleats.
void PaintWhale(RgbImage& image) {
  Outline body{{548, 218}};
  CurveTo(body, {530, 172}, {410, 166}, {300, 184});
  CurveTo(body, {230, 196}, {170, 212}, {122, 213});
  CurveTo(body, {150, 224}, {240, 238}, {340, 242});
  CurveTo(body, {440, 248}, {540, 250}, {548, 218});
  Outline fluke{{130, 213}, {92, 178}, {88, 196}, {100, 210}, {62, 232}, {82, 230}, {114, 221}};
  Outline fin{{300, 186}, {322, 166}, {318, 184}};
  const Mask whale = FillShape(W, H, {body, fluke, fin});
  Paint(image, BlurMask(whale, 24), Hex(0x000000), 0.25f);
  PaintWith(image, whale, [](int x, int y) {
    const float shade = std::clamp(float(y - 172) / 70.0f, 0.0f, 1.0f);
    const float mottle = FractalNoise(x / 14.0f, y / 10.0f, 1 << 16, 1 << 16, 3, 92);
    const Rgb lit = Mix(Hex(0x34566e), Hex(0x122438), shade);
    return Mix(lit, Hex(0x6a8aa0), mottle * 0.3f);
  });
  // Pale throat with its pleats, clipped to the body.
  Outline throat{{540, 232}};
  CurveTo(throat, {500, 250}, {420, 248}, {350, 240});
  CurveTo(throat, {420, 240}, {490, 238}, {540, 226});
  const Mask pale = FillShape(W, H, {throat});
  Paint(image, pale, Hex(0x9ab4c0), 0.85f);
  Shape pleats;
  for (int k = 0; k < 4; ++k) {
    const float y = 232 + 3.2f * float(k);
    pleats.push_back(Stroke({{380, y + 2}, {460, y + 3}, {530, y - 4 + float(k)}}, 0.9f));
  }
  Mask lines = FillShape(W, H, pleats);
  for (size_t i = 0; i < lines.cover.size(); ++i) lines.cover[i] *= pale.cover[i];
  Paint(image, lines, Hex(0x3a5262), 0.8f);
  // Knobs on the head and the eye.
  Shape knobs;
  for (int k = 0; k < 6; ++k)
    knobs.push_back(Ellipse(524 - 11 * float(k), 198 + 1.5f * float(k), 2.2f, 1.6f, 12));
  Paint(image, FillShape(W, H, knobs), Hex(0x5a7a8e), 0.8f);
  Paint(image, FillShape(W, H, {Ellipse(486, 222, 3, 2.5f)}), Hex(0x04080e));
  // The long flipper, pale on its leading edge, sweeping back and down.
  Outline flipper{{452, 236}};
  CurveTo(flipper, {430, 260}, {390, 284}, {340, 292});
  CurveTo(flipper, {380, 278}, {410, 258}, {432, 234});
  const Mask flipperMask = FillShape(W, H, {flipper});
  PaintWith(image, flipperMask, [](int x, int) {
    return Mix(Hex(0xb8ccd4), Hex(0x4a6a80), std::clamp(float(452 - x) / 120.0f, 0.0f, 1.0f));
  });
}

RgbImage Deep() {
  RgbImage image = MakeRgbImage(W, H);
  FillRows(image, 0, H, {{0, Hex(0x3aa0c0)}, {0.35f, Hex(0x12628c)}, {1, Hex(0x021428)}});
  // Shafts of light from the surface, slanting and wavering.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float along = float(x) + float(y) * 0.35f;
      const float shafts = FractalNoise(along / 40.0f, float(y) / 400.0f, 1 << 16, 1 << 16, 3, 91);
      const float fade = std::max(0.0f, 1.0f - float(y) / 240.0f);
      image.At(x, y) =
          Add(image.At(x, y), Scale(Hex(0x80d0e0), std::pow(shafts, 3.0f) * fade * 0.5f));
    }
  PaintFishes(image);
  PaintWhale(image);
  return image;
}

// A column of bubbles rising out of an area: they grow as they rise and
// weave from side to side; none overlaps another or the area's edge.
struct Bubble {
  float x, y, r;
};

std::vector<Bubble> Cluster(const Area& area, uint32_t seed) {
  std::vector<Bubble> bubbles;
  const float cx = float(area.x0 + area.x1) / 2;
  const float half = float(area.x1 - area.x0) / 2;
  for (int i = 0; i < 400 && bubbles.size() < 16; ++i) {
    const float rise = HashUnit(uint32_t(i), 1, seed);
    const float r = 3 + 15 * rise * (0.5f + 0.5f * HashUnit(uint32_t(i), 2, seed));
    const float y = float(area.y1) - 8 - rise * float(area.y1 - area.y0 - 16);
    const float weave = std::sin(y / 23.0f + float(seed)) * half * 0.3f;
    const float x = cx + weave + (HashUnit(uint32_t(i), 3, seed) * 2 - 1) * half * 0.35f;
    const bool inside = x - r > float(area.x0) + 3 && x + r < float(area.x1) - 3 &&
                        y - r > float(area.y0) + 3 && y + r < float(area.y1) - 3;
    const bool apart = std::none_of(bubbles.begin(), bubbles.end(), [&](const Bubble& b) {
      return std::hypot(b.x - x, b.y - y) < b.r + r + 3;
    });
    if (inside && apart) bubbles.push_back({x, y, r});
  }
  return bubbles;
}

// Paints the bubbles over a copy of the whale picture; returns their coverage.
Mask PaintBubbles(RgbImage& image, const std::vector<Bubble>& bubbles) {
  Mask all = MakeMask(W, H);
  for (const Bubble& b : bubbles) {
    const Mask disc = FillShape(W, H, {Ellipse(b.x, b.y, b.r, b.r)});
    const Mask inner = FillShape(W, H, {Ellipse(b.x, b.y, b.r - 1.6f, b.r - 1.6f)});
    PaintWith(
        image, disc,
        [&](int x, int y) {
          const float d = std::hypot(float(x) - b.x, float(y) - b.y) / b.r;
          return Mix(Hex(0x9ad8ec), Hex(0xe8fcff), d * d);
        },
        0.35f);
    Mask rim = disc;
    for (size_t i = 0; i < rim.cover.size(); ++i)
      rim.cover[i] = std::max(0.0f, disc.cover[i] - inner.cover[i]);
    Paint(image, rim, Hex(0xe0f8ff), 0.85f);
    Paint(image,
          FillShape(W, H, {Ellipse(b.x - b.r * 0.35f, b.y - b.r * 0.4f, b.r * 0.28f, b.r * 0.18f)}),
          Hex(0xffffff), 0.9f);
    all = MaxMask(all, disc);
  }
  return all;
}

// Pixels the bubbles do not cover become the key colour.
void KeyOutside(Picture& picture, const Mask& cover) {
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    if (cover.cover[i] < 0.04f) picture.pixels[i] = kKey;
}

}  // namespace

std::vector<ArtFile> DrawWhale() {
  const RgbImage deep = Deep();
  RgbImage first = deep, second = deep;
  Mask firstCover = PaintBubbles(first, Cluster(kLeft, 1));
  firstCover = MaxMask(firstCover, PaintBubbles(first, Cluster(kRight, 2)));
  Mask secondCover = PaintBubbles(second, Cluster(kLeft, 3));
  secondCover = MaxMask(secondCover, PaintBubbles(second, Cluster(kRight, 4)));
  Palette palette{};
  SetEntry(palette, kKey, Hex(0xff00ff));  // never shown: the key of the bubble pictures
  // Entry 255 is left out of the choice, so no bubble pixel can be the key.
  std::vector<Picture> painted = QuantisePaintings(palette, 1, 254, {&deep, &first, &second});
  KeyOutside(painted[1], firstCover);
  KeyOutside(painted[2], secondCover);
  return {{"val.pcx", painted[0]}, {"bubb1c.pcx", painted[1]}, {"bubb2c.pcx", painted[2]}};
}

}  // namespace artgen
