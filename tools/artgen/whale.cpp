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

RgbImage Deep() {
  RgbImage image = MakeRgbImage(W, H);
  FillRows(image, 0, H, {{0, Hex(0x3aa0c0)}, {0.35f, Hex(0x12628c)}, {1, Hex(0x021428)}});
  // Shafts of light from the surface, slanting and wavering.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float along = float(x) + float(y) * 0.35f;
      const float shafts = FractalNoise(along / 40.0f, float(y) / 400.0f, 1 << 16, 1 << 16, 3, 91);
      const float fade = std::max(0.0f, 1.0f - float(y) / 240.0f);
      image.At(x, y) = Add(image.At(x, y), Scale(Hex(0x80d0e0), std::pow(shafts, 3.0f) * fade * 0.5f));
    }
  // The whale: a long body, a fluke at the left, a pale belly and an eye.
  Outline body{{540, 214}};
  CurveTo(body, {520, 170}, {400, 168}, {300, 186});
  CurveTo(body, {230, 198}, {170, 212}, {120, 212});
  CurveTo(body, {140, 222}, {230, 236}, {330, 240});
  CurveTo(body, {430, 244}, {530, 246}, {540, 214});
  Outline fluke{{128, 212}, {84, 176}, {96, 206}, {60, 226}, {112, 220}};
  const Mask whale = FillShape(W, H, {body, fluke});
  Paint(image, BlurMask(whale, 20), Hex(0x000000), 0.25f);
  PaintWith(image, whale, [](int x, int y) {
    const float shade = std::clamp(float(y - 172) / 70.0f, 0.0f, 1.0f);
    const float mottle = FractalNoise(x / 14.0f, y / 10.0f, 1 << 16, 1 << 16, 3, 92);
    return Mix(Mix(Hex(0x2a4a66), Hex(0x10223a), shade), Hex(0x5a7a90), mottle * 0.25f);
  });
  Outline belly{{520, 232}};
  CurveTo(belly, {480, 244}, {400, 242}, {330, 236});
  CurveTo(belly, {400, 238}, {470, 236}, {520, 226});
  Paint(image, FillShape(W, H, {belly}), Hex(0x8aa8b8), 0.8f);
  Paint(image, FillShape(W, H, {Ellipse(500, 210, 3, 2.5f)}), Hex(0x04080e));
  Paint(image, FillShape(W, H, {Stroke({{430, 230}, {400, 258}, {380, 262}}, 7)}), Hex(0x1a3048));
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
    const bool inside = x - r > float(area.x0) + 3 && x + r < float(area.x1) - 3 && y - r > float(area.y0) + 3 &&
                        y + r < float(area.y1) - 3;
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
    PaintWith(image, disc, [&](int x, int y) {
      const float d = std::hypot(float(x) - b.x, float(y) - b.y) / b.r;
      return Mix(Hex(0x9ad8ec), Hex(0xe8fcff), d * d);
    }, 0.35f);
    Mask rim = disc;
    for (size_t i = 0; i < rim.cover.size(); ++i) rim.cover[i] = std::max(0.0f, disc.cover[i] - inner.cover[i]);
    Paint(image, rim, Hex(0xe0f8ff), 0.85f);
    Paint(image, FillShape(W, H, {Ellipse(b.x - b.r * 0.35f, b.y - b.r * 0.4f, b.r * 0.28f, b.r * 0.18f)}), Hex(0xffffff), 0.9f);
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
