// The seven slides: the title, the cover, the way into the whirlpool, the
// squall, the night watch, the chart of the secret cove and the end card.
// They share the painted world of scenery.h, so the show reads as one voyage.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr float kTau = 6.28318531f;

const BoatLook kWoodenBoat = {Hex(0x6b3f22), Hex(0x3c220f), Hex(0xd8c9a0), Hex(0x8a6a44),
                              Hex(0x3a2a1c), Hex(0xf4ead2), Hex(0x9a8f7a)};

const TitleLook kGoldTitle = {{{0, Hex(0xfff4c0)}, {0.55f, Hex(0xf2b640)}, {1, Hex(0xa8561c)}},
                              Hex(0x1c0e06), 2, Hex(0x000000), 0.55f};
const TitleLook kSilverTitle = {{{0, Hex(0xffffff)}, {0.6f, Hex(0xb8d4ec)}, {1, Hex(0x5a7a9c)}},
                                Hex(0x061020), 2, Hex(0x000000), 0.6f};

void Title(RgbImage& image, Typeface face, float size, const std::string& text, float cx, float baseline,
           const TitleLook& look) {
  const Mask letters = RenderCentredText(W, H, face, size, text, cx, baseline);
  PaintTitle(image, letters, baseline - size * 0.74f, baseline, look);
}

void Caption(RgbImage& image, float size, const std::string& text, float baseline, Rgb colour) {
  const Mask letters = RenderCentredText(W, H, Typeface::kSerif, size, text, W / 2.0f, baseline);
  Paint(image, ShiftMask(BlurMask(letters, 2), 1, 2), Hex(0x000000), 0.6f);
  Paint(image, letters, colour);
}

RgbImage Begin() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 196;
  SkyLook sky{{{0, Hex(0x0c0a2a)}, {0.45f, Hex(0x3a2458)}, {0.8f, Hex(0xb4506a)}, {1, Hex(0xf4a25a)}},
              Hex(0xfff0c0), {470, 190}, 26, Hex(0x7a3a10), 170, Hex(0xf0a080), Hex(0x4a2850), 0.35f, 7};
  PaintSky(image, horizon, sky);
  SeaLook sea{{{0, Hex(0x6a3a52)}, {0.3f, Hex(0x2a2040)}, {1, Hex(0x0a0a1c)}}, Hex(0xd08060), 0.25f,
              Hex(0xffc070), 470, 40, 0.8f, 8};
  PaintSea(image, horizon, sea);
  PaintIsland(image, horizon, 40, 190, 16, Hex(0x2a1a34), 3);
  PaintSailboat(image, {150, 210}, 70, 0.05f, {Hex(0x140c12), Hex(0x0a0608), Hex(0x2a1a1a), Hex(0x140c12),
                                             Hex(0x140c12), Hex(0x281824), Hex(0x140c12)});
  Title(image, Typeface::kSerifBold, 78, "FAIR WINDS", W / 2.0f, 118, kGoldTitle);
  Caption(image, 20, "a voyage in two hundred and fifty-six colours", 158, Hex(0xf8dcc0));
  return image;
}

RgbImage Cover() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 170;
  SkyLook sky{{{0, Hex(0x2a64b0)}, {0.6f, Hex(0x7aaee0)}, {1, Hex(0xdceaf0)}},
              Hex(0xfffbe8), {120, 60}, 18, Hex(0x8a7a50), 140, Hex(0xffffff), Hex(0x8a9ab8), 0.55f, 11};
  PaintSky(image, horizon, sky);
  PaintIsland(image, horizon, 420, 600, 22, Hex(0x6a8a88), 5);
  PaintIsland(image, horizon, 500, 560, 12, Hex(0x4a6a60), 6);
  SeaLook sea{{{0, Hex(0x3a7aa0)}, {0.4f, Hex(0x1e5a84)}, {1, Hex(0x0c3050)}}, Hex(0xa8d8e8), 0.35f,
              Hex(0xfff4d0), 120, 50, 1.2f, 12};
  PaintSea(image, horizon, sea);
  PaintSailboat(image, {320, 236}, 230, -0.08f, kWoodenBoat);
  Caption(image, 22, "weigh anchor", 286, Hex(0xf4f0e0));
  return image;
}

// A whirlpool seen from above: spiral arms of foam winding into a dark eye.
RgbImage Whirl() {
  RgbImage image = MakeRgbImage(W, H);
  const Gradient water = {{0, Hex(0x020a14)}, {0.35f, Hex(0x0a3a52)}, {0.7f, Hex(0x2a8a98)},
                          {0.9f, Hex(0xa8e0dc)}, {1, Hex(0xf4ffff)}};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float dx = float(x) - 320, dy = (float(y) - 150) * 1.25f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);
      const float arms = 0.5f + 0.5f * std::sin(5 * a + 14 * std::log(r + 8) + 3 * FractalNoise(x / 60.0f, y / 60.0f, 1 << 16, 1 << 16, 3, 31));
      const float eye = std::clamp((r - 10) / 120, 0.0f, 1.0f);
      const float foam = std::pow(arms, 3.0f) * eye;
      image.At(x, y) = SampleGradient(water, std::clamp(0.15f + 0.45f * eye * eye + 0.45f * foam, 0.0f, 1.0f));
    }
  AddGlow(image, {320, 150}, 60, Hex(0x000000));
  Title(image, Typeface::kSerifBold, 60, "INTO THE WHIRL", W / 2.0f, 270, kSilverTitle);
  return image;
}

void Lightning(RgbImage& image, float x, uint32_t seed) {
  std::vector<Point> bolt;
  float px = x;
  for (int y = 0; y <= 150; y += 12) {
    bolt.push_back({px, float(y)});
    px += (HashUnit(uint32_t(y), 1, seed) - 0.5f) * 30;
  }
  const Mask core = FillShape(W, H, {Stroke(bolt, 3)});
  Paint(image, BlurMask(GrowMask(core, 4), 16), Hex(0x8090ff), 0.6f);
  Paint(image, core, Hex(0xf8f8ff));
}

RgbImage Squall() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 160;
  SkyLook sky{{{0, Hex(0x14161c)}, {0.7f, Hex(0x3a4048)}, {1, Hex(0x6a7078)}},
              {}, {}, 0, {}, 0, Hex(0x8a909a), Hex(0x1a1c22), 0.95f, 21};
  PaintSky(image, horizon, sky);
  Lightning(image, 470, 5);
  SeaLook sea{{{0, Hex(0x3a4a50)}, {0.5f, Hex(0x1a2a30)}, {1, Hex(0x080e12)}}, Hex(0xc0d0d0), 0.6f,
              {}, 0, 0, 2.2f, 22};
  PaintSea(image, horizon, sea);
  PaintSailboat(image, {250, 200}, 120, 0.28f, kWoodenBoat);
  Title(image, Typeface::kSansBold, 54, "A SUDDEN SQUALL", W / 2.0f, 80, kSilverTitle);
  return image;
}

void Stars(RgbImage& image, int horizon, uint32_t seed) {
  for (int i = 0; i < 260; ++i) {
    const int x = int(Hash(uint32_t(i), 1, seed) % uint32_t(W));
    const int y = int(Hash(uint32_t(i), 2, seed) % uint32_t(horizon - 10));
    const float b = 0.3f + 0.7f * HashUnit(uint32_t(i), 3, seed);
    image.At(x, y) = Add(image.At(x, y), Scale(Hex(0xe8f0ff), b));
  }
}

RgbImage NightWatch() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 190;
  SkyLook sky{{{0, Hex(0x02040e)}, {0.7f, Hex(0x0c1a38)}, {1, Hex(0x22365a)}},
              Hex(0xf4f2e0), {430, 70}, 22, Hex(0x304060), 150, Hex(0x5a6a88), Hex(0x0e1628), 0.25f, 31};
  PaintSky(image, horizon, sky);
  Stars(image, horizon, 3);
  PaintIsland(image, horizon, 40, 240, 20, Hex(0x060a14), 9);
  SeaLook sea{{{0, Hex(0x1a2a48)}, {0.4f, Hex(0x0c1630)}, {1, Hex(0x02060e)}}, Hex(0x4a6a90), 0.3f,
              Hex(0xe8eee0), 430, 34, 1.0f, 32};
  PaintSea(image, horizon, sea);
  // The lighthouse on the headland, its lamp lit.
  Paint(image, FillShape(W, H, {{{118, 172}, {132, 172}, {129, 120}, {121, 120}}}), Hex(0x101826));
  AddGlow(image, {125, 116}, 40, Hex(0xa08040));
  Paint(image, FillShape(W, H, {Ellipse(125, 116, 4, 4)}), Hex(0xfff0b0));
  Title(image, Typeface::kSerifBold, 58, "NIGHT WATCH", W / 2.0f, 262, kSilverTitle);
  return image;
}

// A chart on parchment: islands, soundings, a dotted course and the cross.
RgbImage Chart() {
  RgbImage image = MakeRgbImage(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float stain = FractalNoise(x / 90.0f, y / 90.0f, 1 << 16, 1 << 16, 5, 51);
      const float land = FractalNoise(x / 110.0f, y / 80.0f, 1 << 16, 1 << 16, 5, 52) - 0.06f * std::abs(float(x) - 430) / 200;
      const float edge = std::min({float(x), float(y), float(W - 1 - x), float(H - 1 - y)});
      Rgb c = Mix(Hex(0xe8d4a4), Hex(0xb89058), std::clamp(stain * 1.4f - 0.4f, 0.0f, 1.0f));
      if (land > 0.56f) c = Mix(Hex(0xc8a468), Hex(0x8a6a3a), std::clamp((land - 0.56f) * 6, 0.0f, 1.0f));
      else if (land > 0.53f) c = Mix(c, Hex(0x4a2e14), 0.8f);  // coastline
      else if (land > 0.47f) c = Mix(c, Hex(0x7aa0a0), 0.35f);  // shallows
      c = Mix(c, Hex(0x5a3a18), std::clamp(1.0f - edge / 24, 0.0f, 1.0f) * 0.7f);
      image.At(x, y) = c;
    }
  std::vector<Point> course;
  for (int i = 0; i <= 40; ++i) {
    const float t = float(i) / 40;
    course = {{60 + 380 * t, 250 - 170 * t + 40 * std::sin(t * kTau)}, {62 + 380 * t, 250 - 170 * t + 40 * std::sin(t * kTau)}};
    if (i % 2 == 0) Paint(image, FillShape(W, H, {Ellipse(course[0].x, course[0].y, 2.2f, 2.2f)}), Hex(0x6a1a10));
  }
  Paint(image, FillShape(W, H, {Stroke({{432, 72}, {452, 92}}, 4), Stroke({{452, 72}, {432, 92}}, 4)}), Hex(0xa01c10));
  // Compass rose.
  Shape rose;
  for (int k = 0; k < 8; ++k) {
    const float a = float(k) * kTau / 8, len = k % 2 == 0 ? 44.0f : 24.0f;
    rose.push_back({{560 + std::cos(a) * len, 220 + std::sin(a) * len},
                    {560 + std::cos(a + 0.4f) * 8, 220 + std::sin(a + 0.4f) * 8},
                    {560, 220},
                    {560 + std::cos(a - 0.4f) * 8, 220 + std::sin(a - 0.4f) * 8}});
  }
  Paint(image, FillShape(W, H, rose), Hex(0x3a2410));
  Title(image, Typeface::kSerifBold, 50, "THE SECRET COVE", 250, 60,
        {{{0, Hex(0x6a3a18)}, {1, Hex(0x2a1406)}}, Hex(0xf0dcb0), 1, Hex(0x000000), 0.25f});
  return image;
}

RgbImage TheEnd() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 200;
  SkyLook sky{{{0, Hex(0x1a1040)}, {0.5f, Hex(0x8a3a5a)}, {0.85f, Hex(0xf08a4a)}, {1, Hex(0xffd080)}},
              Hex(0xfff4d0), {320, 200}, 40, Hex(0x8a4010), 220, Hex(0xf0a070), Hex(0x5a2848), 0.3f, 61};
  PaintSky(image, horizon, sky);
  SeaLook sea{{{0, Hex(0xa05040)}, {0.3f, Hex(0x4a2440)}, {1, Hex(0x100818)}}, Hex(0xf0a060), 0.3f,
              Hex(0xffd090), 320, 60, 0.7f, 62};
  PaintSea(image, horizon, sea);
  PaintSailboat(image, {420, 203}, 40, 0.0f, {Hex(0x100810), Hex(0x080408), Hex(0x100810), Hex(0x100810),
                                            Hex(0x100810), Hex(0x1c1020), Hex(0x100810)});
  Title(image, Typeface::kSerifBold, 84, "THE END", W / 2.0f, 110, kGoldTitle);
  Caption(image, 22, "thank you for sailing with us", 150, Hex(0xfff0d8));
  return image;
}

}  // namespace

std::vector<ArtFile> DrawSlides() {
  using Painter = RgbImage (*)();
  static constexpr std::pair<const char*, Painter> kSlides[] = {
      {"begin.pcx", Begin}, {"cover2.pcx", Cover},      {"virvel.pcx", Whirl}, {"sudden.pcx", Squall},
      {"spott.pcx", NightWatch}, {"secret2.pcx", Chart}, {"slut.pcx", TheEnd}};
  std::vector<ArtFile> files;
  for (const auto& [name, paint] : kSlides) files.push_back({name, QuantisePainting(paint())});
  return files;
}

}  // namespace artgen
