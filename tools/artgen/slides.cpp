// The seven slides: the title, the cover, the way into the whirlpool, the
// squall, the night watch, the chart of the secret cove and the end card.
// They share the painted world of scenery.h, so the show reads as one voyage.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/boats.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

// Much of the layout below is in literal pixels, such as the centre of the whirl at x 320, so
// changing these sizes would not move it.
constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr float kTau = 6.28318531f;

const LogoLook kGoldLogo = {{{0, Hex(0xfff8d8)},
                             {0.3f, Hex(0xffd872)},
                             {0.5f, Hex(0xc8801e)},
                             {0.53f, Hex(0x7a3c0c)},
                             {0.7f, Hex(0xe8a43c)},
                             {1, Hex(0xfff0a8)}},
                            0.35f,
                            Hex(0xffffff),
                            0.9f,
                            5,
                            {-0.55f, -0.7f},
                            Hex(0x8a4a14),
                            Hex(0x2a1006),
                            7,
                            {0.45f, 0.9f},
                            Hex(0x140804),
                            2,
                            Hex(0x000000),
                            0.65f,
                            {7, 9},
                            10,
                            {},
                            0};

// Small lines in the gold of the titles: a narrow bevel, a shallow
// extrusion and an outline, so they read as lettered rather than set.
const LogoLook kSmallGoldLogo = {{{0, Hex(0xfff8d8)},
                                  {0.35f, Hex(0xffd872)},
                                  {0.55f, Hex(0xc8801e)},
                                  {0.62f, Hex(0x8a4a14)},
                                  {1, Hex(0xf0b44c)}},
                                 0.3f,
                                 Hex(0xffffff),
                                 0.7f,
                                 1.6f,
                                 {-0.55f, -0.7f},
                                 Hex(0x8a4a14),
                                 Hex(0x2a1006),
                                 2.5f,
                                 {0.45f, 0.9f},
                                 Hex(0x140804),
                                 1.5f,
                                 Hex(0x000000),
                                 0.6f,
                                 {3, 4},
                                 5,
                                 {},
                                 0};

// The cover's caption in a redder gold, the colour of the low sun.
const LogoLook kCopperLogo = {{{0, Hex(0xfff0d0)},
                               {0.35f, Hex(0xffb870)},
                               {0.52f, Hex(0xc05a24)},
                               {0.58f, Hex(0x6a2410)},
                               {1, Hex(0xf09a5a)}},
                              0.35f,
                              Hex(0xfff8f0),
                              0.8f,
                              2.6f,
                              {-0.55f, -0.7f},
                              Hex(0x7a2c14),
                              Hex(0x240806),
                              4,
                              {0.45f, 0.9f},
                              Hex(0x140404),
                              1.8f,
                              Hex(0x000000),
                              0.65f,
                              {4, 5},
                              6,
                              {},
                              0};

// Sea glass for the whirl: green-blue bands and a pale glint.
const LogoLook kSeaGlassLogo = {{{0, Hex(0xf0fff8)},
                                 {0.42f, Hex(0x7ad4c4)},
                                 {0.5f, Hex(0x0a4a48)},
                                 {0.58f, Hex(0x2a8c80)},
                                 {1, Hex(0xd0fff0)}},
                                0.4f,
                                Hex(0xffffff),
                                0.9f,
                                4.5f,
                                {-0.55f, -0.7f},
                                Hex(0x1a5a58),
                                Hex(0x042022),
                                6,
                                {0.45f, 0.9f},
                                Hex(0x011012),
                                2,
                                Hex(0x000000),
                                0.7f,
                                {6, 8},
                                10,
                                {},
                                0};

// Wet gunmetal for the squall: grey bands of low contrast, a cold glint.
const LogoLook kStormLogo = {{{0, Hex(0xd8dee4)},
                              {0.45f, Hex(0x8a949c)},
                              {0.5f, Hex(0x2e363c)},
                              {0.6f, Hex(0x56626a)},
                              {1, Hex(0xa4b0b8)}},
                             0.3f,
                             Hex(0xeef4ff),
                             0.6f,
                             4,
                             {-0.55f, -0.7f},
                             Hex(0x3a444a),
                             Hex(0x0c1014),
                             6,
                             {0.45f, 0.9f},
                             Hex(0x040608),
                             2,
                             Hex(0x000000),
                             0.7f,
                             {6, 8},
                             10,
                             {},
                             0};

// Moonlit ivory over night blue, with a faint halo of its own.
const LogoLook kMoonLogo = {{{0, Hex(0xfffbe8)},
                             {0.45f, Hex(0xd8cfa8)},
                             {0.5f, Hex(0x3a3c54)},
                             {0.6f, Hex(0x7a7c98)},
                             {1, Hex(0xe4e0cc)}},
                            0.35f,
                            Hex(0xffffff),
                            0.8f,
                            4,
                            {-0.55f, -0.7f},
                            Hex(0x283050),
                            Hex(0x080c1c),
                            5,
                            {0.45f, 0.9f},
                            Hex(0x02040c),
                            2,
                            Hex(0x000000),
                            0.6f,
                            {5, 7},
                            8,
                            Hex(0x0c1224),
                            6};

LetterLayout Lettered(Typeface face, float size, const char* text, float cx, float baseline) {
  LetterLayout layout;
  layout.face = face;
  layout.size = size;
  layout.text = text;
  layout.cx = cx;
  layout.baseline = baseline;
  layout.weight = 0.02f;
  layout.slant = 0.18f;
  return layout;
}

// How a logo's letters are drawn: their weight, lean, arch and initials.
struct Shaping {
  float weight, slant, arch, initialScale, tracking;
};
constexpr Shaping kHeroic = {0.03f, 0.12f, 12, 1.28f, 2};
constexpr Shaping kBrisk = {0.025f, 0.16f, 6, 1.18f, 1};
constexpr Shaping kSpaced = {0.03f, 0.1f, 0, 1.15f, 2.5f};
constexpr Shaping kCredit = {0.03f, 0.1f, 0, 1.12f, 1};

using Parts = std::vector<SlidePart>;

void Note(Parts& parts, PartKind kind, const Box& b) {
  parts.push_back({kind, b.x0, b.y0, b.x1, b.y1});
}

// An island on the horizon; its outline rises to at most 1.25 times its height.
void Island(RgbImage& image, Parts& parts, int horizon, float x0, float x1, float height,
            Rgb colour, uint32_t seed) {
  PaintIsland(image, horizon, x0, x1, height, colour, seed);
  Note(parts, PartKind::kThing,
       {int(x0), int(float(horizon) - height * 1.25f), int(std::ceil(x1)), horizon + 1});
}

// The sun or moon's disc as the sky paints it.
void Disc(Parts& parts, const SkyLook& sky) {
  const float r = sky.sunRadius;
  Note(parts, PartKind::kThing,
       {int(sky.sunAt.x - r), int(sky.sunAt.y - r), int(sky.sunAt.x + r + 1),
        int(sky.sunAt.y + r + 1)});
}

Box Drawn(RgbImage& image, const Mask& shape, Rgb colour) {
  Paint(image, shape, colour);
  return BoundsOf(shape);
}

LogoBox Logo(RgbImage& image, Parts& parts, Typeface face, float size, const char* text,
             float baseline, const LogoLook& look, const Shaping& shaping, float cx = W / 2.0f) {
  LetterLayout layout = Lettered(face, size, text, cx, baseline);
  layout.weight = shaping.weight;
  layout.slant = shaping.slant;
  layout.arch = shaping.arch;
  layout.initialScale = shaping.initialScale;
  layout.tracking = shaping.tracking;
  Note(parts, PartKind::kLettering, MeasureLogo(W, H, layout, look));
  return PaintLogo(image, layout, look);
}

RgbImage Begin(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 196;
  SkyLook sky{
      {{0, Hex(0x0c0a2a)}, {0.45f, Hex(0x3a2458)}, {0.8f, Hex(0xb4506a)}, {1, Hex(0xf4a25a)}},
      Hex(0xfff0c0),
      {470, 196},
      26,
      Hex(0x7a3a10),
      170,
      Hex(0xf0a080),
      Hex(0x4a2850),
      0.35f,
      7};
  PaintSky(image, horizon, sky);
  Disc(parts, sky);
  SeaLook sea{{{0, Hex(0x6a3a52)}, {0.3f, Hex(0x2a2040)}, {1, Hex(0x0a0a1c)}},
              Hex(0xd08060),
              0.25f,
              Hex(0xffc070),
              470,
              40,
              0.8f,
              8};
  PaintSea(image, horizon, sea);
  Island(image, parts, horizon, 40, 190, 16, Hex(0x2a1a34), 3);
  Note(parts, PartKind::kThing,
       PaintBacklitBoat(image, {452, 262}, 104, 0.03f, {470, 196},
                        {Hex(0x8a4e26), Hex(0x321a0c), Hex(0xffc070), Hex(0x1e120c), Hex(0xeac088),
                         Hex(0xffe0a0), Hex(0x9a6650), Hex(0x2a1a10), Hex(0x2a3048), Hex(0xe0a070),
                         Hex(0x6a2a30)}));
  Logo(image, parts, Typeface::kSerifBold, 13, "KELP PRESENTS", 26, kSmallGoldLogo, kSpaced);
  Logo(image, parts, Typeface::kSerifBold, 62, "FAIR WINDS", 116, kGoldLogo, kHeroic);
  Logo(image, parts, Typeface::kSerifBold, 14, "A VOYAGE IN TWO HUNDRED AND FIFTY-SIX COLOURS", 155,
       kSmallGoldLogo, kSpaced);
  return image;
}

// The boat weighs anchor as the sun goes down: the dusk that the first
// scene sails on into.
RgbImage Cover(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 170;
  SkyLook sky{
      {{0, Hex(0x1c1838)}, {0.5f, Hex(0x5a2c50)}, {0.82f, Hex(0xb8484a)}, {1, Hex(0xff8a48)}},
      Hex(0xffb070),
      {540, 166},
      22,
      Hex(0x9a3010),
      220,
      Hex(0xe89070),
      Hex(0x3a2040),
      0.4f,
      14};
  PaintSky(image, horizon, sky);
  Disc(parts, sky);
  Island(image, parts, horizon, 40, 230, 20, Hex(0x2e1a34), 5);
  Island(image, parts, horizon, 120, 180, 10, Hex(0x22142a), 6);
  SeaLook sea{{{0, Hex(0x9a4a48)}, {0.4f, Hex(0x4a2438)}, {1, Hex(0x140c20)}},
              Hex(0xd87850),
              0.3f,
              Hex(0xff9a50),
              540,
              60,
              1.2f,
              12};
  PaintSea(image, horizon, sea);
  Note(parts, PartKind::kThing,
       PaintBacklitBoat(image, {380, 212}, 240, -0.04f, {540, 166},
                        {Hex(0x9a5a2c), Hex(0x3a2010), Hex(0xffa860), Hex(0x1e120c), Hex(0xecbc84),
                         Hex(0xffdca0), Hex(0x965a48), Hex(0x2a1a10), Hex(0x6a2420), Hex(0xe0a070),
                         Hex(0x8a3a28)}));
  Logo(image, parts, Typeface::kSerifBold, 22, "WEIGH ANCHOR", 272, kCopperLogo, kBrisk, 136);
  return image;
}

// A whirlpool seen from above: spiral arms of foam winding into a dark eye.
RgbImage Whirl(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  const Gradient water = {{0, Hex(0x020a14)},
                          {0.35f, Hex(0x0a3a52)},
                          {0.7f, Hex(0x2a8a98)},
                          {0.9f, Hex(0x8cc8c8)},
                          {1, Hex(0xd0ecea)}};
  // Along an arm the foam breaks into streaks: noise in the coordinate that
  // runs along the spiral, which wraps once round the eye in 138 cells, and
  // across it in the distance from the eye; the arms' own phase jumps by
  // whole turns where the angle wraps, which the noise would show as a seam.
  constexpr float kAlongScale = 138 / (22 * kTau);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float dx = float(x) - 320, dy = (float(y) - 150) * 1.25f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::atan2(dy, dx);
      const float wobble = 0.9f * FractalNoise(x / 80.0f, y / 80.0f, 1 << 16, 1 << 16, 3, 31);
      const float phase = 5 * a + 22 * std::log(r + 8) + wobble;
      const float along = (22 * a - 5 * std::log(r + 8)) * kAlongScale + 500;
      const float arms = 0.5f + 0.5f * std::sin(phase);
      const float across = 22 * std::log(r + 8) + wobble;
      const float breaks = FractalNoise(along * 0.5f, across * 0.6f, 69, 1 << 16, 3, 36);
      const float streaks = 0.5f + 0.5f * std::sin(phase * 5 + 6 * breaks);
      const float eye = std::clamp((r - 12) / 260, 0.0f, 1.0f);
      const float broken = std::clamp((breaks - 0.38f) * 3, 0.0f, 1.0f);
      const float foam = (std::pow(arms, 7.0f) * 0.6f * broken +
                          std::pow(arms * streaks, 4.0f) * 0.35f * (0.4f + 0.6f * broken)) *
                         std::sqrt(eye);
      const float depth = 0.06f + 0.45f * std::sqrt(eye) + 0.12f * arms;
      image.At(x, y) = SampleGradient(water, std::clamp(depth + 0.4f * foam, 0.0f, 1.0f));
    }
  // The lip of the eye: water standing up round the hole, lit from the
  // upper left and in shadow on the far side.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float dx = float(x) - 320, dy = (float(y) - 150) * 1.25f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 40) continue;
      const float lip = std::exp(-(r - 17) * (r - 17) / 20);
      const float lit = 0.5f - 0.5f * (dx * 0.6f + dy * 0.8f) / std::max(r, 1.0f);
      image.At(x, y) = Mix(Mix(image.At(x, y), Hex(0x010408), std::clamp((16 - r) / 6, 0.0f, 0.9f)),
                           Mix(Hex(0x1a5a6a), Hex(0xa8e4e0), lit), lip * (0.35f + 0.5f * lit));
    }
  // The boat caught on an arm of the whirl, drawn round toward the eye.
  Note(parts, PartKind::kThing,
       PaintBoatFromAbove(image, {470, 96}, 90, 2.55f,
                          {Hex(0xa8642c), Hex(0x4a2810), Hex(0x7a4a24), Hex(0xeedcb4),
                           Hex(0x01141c), Hex(0xd8f0f0)}));
  // A shadow in the water under the title, so the foam does not run through it.
  Paint(image, BlurMask(FillShape(W, H, {Rectangle(-40, 222, 680, 340)}), 40), Hex(0x02141e), 0.5f);
  Logo(image, parts, Typeface::kSerifBold, 50, "INTO THE WHIRL", 262, kSeaGlassLogo, kBrisk);
  return image;
}

// A jagged path from 'from' to 'to': every span split at a point pushed
// sideways by a share of its length, 'levels' times over.
std::vector<Point> Jagged(Point from, Point to, int levels, float rough, uint32_t seed) {
  std::vector<Point> path{from, to};
  for (int level = 0; level < levels; ++level) {
    std::vector<Point> finer{path.front()};
    for (size_t i = 1; i < path.size(); ++i) {
      const Point a = path[i - 1], b = path[i];
      const float dx = b.x - a.x, dy = b.y - a.y, span = std::hypot(dx, dy);
      const float push = (HashUnit(uint32_t(level * 64 + int(i)), 7, seed) - 0.5f) * rough;
      finer.push_back(
          {(a.x + b.x) / 2 - dy / span * push * span, (a.y + b.y) / 2 + dx / span * push * span});
      finer.push_back(b);
    }
    path = std::move(finer);
  }
  return path;
}

// A forked bolt from the cloud base at 'top' down to the sea at 'sea':
// a jagged trunk, two thinner branches that die out in the air, a white
// core in a violet glow.
Box Lightning(RgbImage& image, float x, int top, int sea, uint32_t seed) {
  const std::vector<Point> trunk = Jagged({x, float(top)}, {x - 14, float(sea)}, 4, 0.5f, seed);
  const Point fork1 = trunk[trunk.size() / 3], fork2 = trunk[trunk.size() * 3 / 5];
  const std::vector<Point> branch1 = Jagged(fork1, {fork1.x + 26, fork1.y + 22}, 3, 0.6f, seed + 1);
  const std::vector<Point> branch2 = Jagged(fork2, {fork2.x - 22, fork2.y + 16}, 3, 0.6f, seed + 2);
  const Mask core = FillShape(W, H, {Stroke(trunk, 2.6f)});
  const Mask twigs = FillShape(W, H, {Stroke(branch1, 1.2f), Stroke(branch2, 1.0f)});
  const Mask all = MaxMask(core, twigs);
  Paint(image, BlurMask(GrowMask(all, 3), 16), Hex(0x7a80d8), 0.55f);
  Paint(image, BlurMask(all, 2), Hex(0xb8c0ff), 0.8f);
  Paint(image, twigs, Hex(0xdde0ff), 0.85f);
  return Drawn(image, core, Hex(0xfafaff));
}

// A steep sea rising between the boat and the horizon, its crest breaking.
void Swell(RgbImage& image, float middle, float halfWidth, float height) {
  const auto crest = [&](float x) {
    const float across = (x - middle) / halfWidth;
    return 166 - height * std::exp(-across * across) -
           6 * FractalNoise(x / 40.0f, 3.5f, 1 << 16, 1 << 16, 3, 27);
  };
  Outline sea{{middle - 3 * halfWidth, float(H)}};
  for (float x = middle - 3 * halfWidth; x <= middle + 3 * halfWidth; x += 4)
    sea.push_back({x, crest(x)});
  sea.push_back({middle + 3 * halfWidth, float(H)});
  // The swell's face blends into the sea below it and fades out along its flanks.
  Mask body = FillShape(W, H, {sea});
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float across = (float(x) - middle) / halfWidth;
      const float down = std::clamp((float(y) - crest(float(x))) / 50.0f, 0.0f, 1.0f);
      body.cover[size_t(y) * W + x] *=
          std::clamp(std::exp(-across * across) * 1.6f - 0.2f, 0.0f, 1.0f) * (1 - down);
    }
  PaintWith(image, body, [&](int x, int y) {
    const float down = std::clamp((float(y) - crest(float(x))) / 50.0f, 0.0f, 1.0f);
    const float streak =
        FractalNoise(float(x) / 30.0f, float(y) / 6.0f, 1 << 16, 1 << 16, 3, 28) * (1 - down);
    return Mix(Mix(Hex(0x5a6c74), Hex(0x1a2a30), down), Hex(0xc8d8dc),
               std::clamp((streak - 0.55f) * 2.5f, 0.0f, 0.8f));
  });
  Mask foam = MakeMask(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float above = crest(float(x)) - float(y);
      if (above < -6 || above > 14) continue;
      const float n = FractalNoise(float(x) / 6.0f, float(y) / 4.0f, 1 << 16, 1 << 16, 3, 29);
      const float across = (float(x) - middle) / halfWidth;
      const float lift = std::exp(-across * across);  // 1 at the top of the sea
      foam.cover[size_t(y) * W + x] =
          std::clamp((n - 0.75f + 0.5f * lift) * 3 * (1 - std::abs(above - 2) / 12), 0.0f, 1.0f);
    }
  Paint(image, foam, Hex(0xe4eef0), 0.9f);
}

RgbImage Squall(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 160;
  SkyLook sky{{{0, Hex(0x14161c)}, {0.7f, Hex(0x3a4048)}, {1, Hex(0x6a7078)}},
              {},
              {},
              0,
              {},
              0,
              Hex(0x8a909a),
              Hex(0x1a1c22),
              0.95f,
              21};
  PaintSky(image, horizon, sky);
  SeaLook sea{{{0, Hex(0x3a4a50)}, {0.5f, Hex(0x1a2a30)}, {1, Hex(0x080e12)}},
              Hex(0xc0d0d0),
              0.6f,
              {},
              0,
              0,
              2.2f,
              22};
  PaintSea(image, horizon, sea);
  Swell(image, 520, 150, 38);
  // The bolt strikes the sea in front of the swell, lighting the water it hits.
  AddGlow(image, {392, 162}, 44, Hex(0x303850));
  Note(parts, PartKind::kThing, Lightning(image, 406, 94, 161, 5));
  Note(parts, PartKind::kThing,
       PaintStormBoat(image, {236, 258}, 200, -0.32f,
                      {Hex(0x6a3e1e), Hex(0x1c1008), Hex(0x100804), Hex(0xb8a488), Hex(0xd8ccae),
                       Hex(0x5a544a), Hex(0x141010), Hex(0xdce6ea)}));
  // Rain driven aslant across everything, in streaks of different length.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float streak =
          ValueNoise((float(x) + float(y) * 0.35f) / 1.6f, float(y) / 26.0f, 1 << 16, 1 << 16, 23);
      const float rain = std::clamp((streak - 0.78f) * 5, 0.0f, 1.0f);
      image.At(x, y) = Mix(image.At(x, y), Hex(0xb8c4cc), rain * 0.35f);
    }
  Logo(image, parts, Typeface::kSansBold, 48, "A SUDDEN SQUALL", 74, kStormLogo, kBrisk);
  return image;
}

void Stars(RgbImage& image, int horizon, uint32_t seed) {
  for (int i = 0; i < 260; ++i) {
    const int x = int(Hash(uint32_t(i), 1, seed) % uint32_t(W));
    // horizon has to be more than 10, or the divisor becomes 0 or wraps round. With 190 the stars
    // fall on rows 0 to 179.
    const int y = int(Hash(uint32_t(i), 2, seed) % uint32_t(horizon - 10));
    const float b = 0.3f + 0.7f * HashUnit(uint32_t(i), 3, seed);
    image.At(x, y) = Add(image.At(x, y), Scale(Hex(0xe8f0ff), b));
  }
}

// The lighthouse's beam: a cone from the lamp toward 'to' with clean
// edges, a brighter core along its axis, fading along its length.
void Beam(RgbImage& image, Point lamp, Point to, float spread, Rgb colour) {
  const Mask outer = BeamCone(W, H, lamp, to, 1.5f, spread, 2);
  const Mask core = BeamCone(W, H, lamp, to, 1.5f, spread * 0.35f, 5);
  const float reach = std::hypot(to.x - lamp.x, to.y - lamp.y);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float c = outer.At(x, y) * 0.55f + core.At(x, y) * 0.45f;
      if (c <= 0) continue;
      const float along = std::hypot(float(x) - lamp.x, float(y) - lamp.y) / reach;
      const float fade = std::clamp(1 - along, 0.0f, 1.0f);
      image.At(x, y) = Add(image.At(x, y), Scale(colour, c * (0.25f + 0.75f * fade) * fade));
    }
}

// A lamp's light on the water: a broken column of glitter below it,
// widening toward the viewer.
void LightPath(RgbImage& image, int horizon, float x0, float width, Rgb colour, uint32_t seed) {
  for (int y = horizon + 1; y < H; ++y) {
    const float rows = float(y - horizon);
    for (int x = 0; x < W; ++x) {
      const float across = (float(x) - x0) / (width * (0.3f + rows / 60.0f));
      const float band = std::exp(-across * across) * std::clamp(1.2f - rows / 110.0f, 0.0f, 1.0f);
      if (band < 0.01f) continue;
      const float n =
          FractalNoise(float(x) / 3.0f, 60.0f / (rows + 1.5f) * 2.2f, 1 << 16, 1 << 16, 3, seed);
      image.At(x, y) =
          Add(image.At(x, y), Scale(colour, band * std::clamp((n - 0.45f) * 3, 0.0f, 1.0f)));
    }
  }
}

// A lighthouse on a rock, lamp at 'lamp': a tapered tower lit on its
// moon side, a gallery with its rail lit from the lantern above it, the
// glazed lantern glowing and a domed cap. Returns the tower's box.
Box Lighthouse(RgbImage& image, Point lamp, float base, Rgb stone, Rgb lit, Rgb glass) {
  const float cx = lamp.x, top = lamp.y + 8;
  const float halfTop = 4.5f, halfBase = 8;
  const Mask tower = FillShape(
      W, H,
      {{{cx - halfBase, base}, {cx + halfBase, base}, {cx + halfTop, top}, {cx - halfTop, top}}});
  PaintWith(image, tower, [&](int x, int y) {
    const float half = halfTop + (halfBase - halfTop) * (float(y) - top) / (base - top);
    const float side = std::clamp((float(x) - cx) / half, -1.0f, 1.0f);
    const float band = std::fmod(std::max(float(y) - top, 0.0f), 14.0f) < 5 ? 0.75f : 1.0f;
    return Scale(Mix(stone, lit, std::clamp(side * 0.8f + 0.3f, 0.0f, 1.0f)), band);
  });
  Paint(image, FillShape(W, H, {Rectangle(cx - 7.5f, top - 1, cx + 7.5f, top + 1.5f)}), lit);
  Paint(image, FillShape(W, H, {Rectangle(cx - 7, top - 4, cx + 7, top - 3.2f)}), lit, 0.8f);
  for (float px : {-6.5f, -2.0f, 2.0f, 6.5f})
    Paint(image, FillShape(W, H, {Rectangle(cx + px - 0.4f, top - 4, cx + px + 0.4f, top)}), lit,
          0.7f);
  Paint(image, FillShape(W, H, {Rectangle(cx - 4, lamp.y - 5, cx + 4, top - 1)}), glass);
  Paint(image, FillShape(W, H, {{{cx - 5, lamp.y - 5}, {cx + 5, lamp.y - 5}, {cx, lamp.y - 11}}}),
        stone);
  for (float px : {-1.5f, 1.5f})
    Paint(image,
          FillShape(W, H, {Rectangle(cx + px - 0.35f, lamp.y - 5, cx + px + 0.35f, top - 1)}),
          stone, 0.8f);
  Paint(image, FillShape(W, H, {Stroke({{cx - 5, lamp.y - 5}, {cx, lamp.y - 11}}, 0.8f)}), lit);
  AddGlow(image, lamp, 22, Scale(glass, 0.5f));
  Paint(image, FillShape(W, H, {Ellipse(lamp.x, lamp.y, 2.5f, 2.5f)}), Hex(0xfffce8));
  return {int(cx - halfBase), int(lamp.y - 12), int(std::ceil(cx + halfBase)), int(base) + 1};
}

// The full moon: a disc darker toward its rim, with grey seas on it and a
// wide halo in the haze round it.
void Moon(RgbImage& image, Parts& parts, Point at, float r) {
  const MoonLook look = {
      3.2f, 1.6f, Hex(0x1c2a44), Hex(0x3a4258), Hex(0xfffbea), Hex(0xb8b8a8), Hex(0x8a8c98),
      9.0f, 35,   0.35f,         0.65f};
  Note(parts, PartKind::kThing, BoundsOf(PaintMoon(image, at, r, look)));
}

RgbImage NightWatch(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 190;
  SkyLook sky{{{0, Hex(0x02040e)}, {0.7f, Hex(0x0c1a38)}, {1, Hex(0x22365a)}},
              {},
              {430, 70},
              0,
              Hex(0x304060),
              150,
              Hex(0x5a6a88),
              Hex(0x0e1628),
              0.25f,
              31};
  PaintSky(image, horizon, sky);
  Stars(image, horizon, 3);
  Moon(image, parts, {430, 70}, 22);
  Island(image, parts, horizon, 40, 240, 20, Hex(0x060a14), 9);
  SeaLook sea{{{0, Hex(0x1a2a48)}, {0.4f, Hex(0x0c1630)}, {1, Hex(0x02060e)}},
              Hex(0x4a6a90),
              0.3f,
              Hex(0xe8eee0),
              430,
              34,
              1.0f,
              32};
  PaintSea(image, horizon, sea);
  // The lighthouse on the headland sweeps its beam out over the sea.
  Beam(image, {125, 116}, {390, 150}, 30, Hex(0x8a7a48));
  Note(parts, PartKind::kThing,
       Lighthouse(image, {125, 116}, 173, Hex(0x141c2c), Hex(0x8a94a8), Hex(0xffd880)));
  LightPath(image, horizon, 125, 10, Hex(0x806a38), 33);
  // The boat keeps its watch in the moon's path, dark against the glitter.
  Note(parts, PartKind::kThing,
       PaintBacklitBoat(image, {436, 224}, 72, 0.02f, {430, 70},
                        {Hex(0x24180e), Hex(0x0a0706), Hex(0x8a96a8), Hex(0x06060a), Hex(0x5a5a60),
                         Hex(0xb8bcc0), Hex(0x24242c), Hex(0x0a0a0e), Hex(0x0c1018), Hex(0x5a5048),
                         Hex(0x1a2a48)}));
  Logo(image, parts, Typeface::kSerifBold, 32, "NIGHT WATCH", 272, kMoonLogo, kHeroic, 196);
  return image;
}

const LogoLook kWoodLogo = {
    {{0, Hex(0xf0c080)}, {0.45f, Hex(0xb87434)}, {0.55f, Hex(0x8a4a1c)}, {1, Hex(0x5a2e10)}},
    0.2f,
    Hex(0xfff0c8),
    0.6f,
    3.5f,
    {-0.55f, -0.7f},
    Hex(0x5a3014),
    Hex(0x1e0e04),
    4,
    {0.45f, 0.9f},
    Hex(0x1a0c04),
    1.5f,
    Hex(0x3a2410),
    0.45f,
    {4, 5},
    6,
    {},
    0};

const LetterLayout kCoveTitle = Lettered(Typeface::kSerifBold, 38, "THE SECRET COVE", W / 2.0f, 60);

// The chart's title panel: pale parchment in a double ink rule with
// rounded corners, cut wide enough round the title that nothing touches.
// Returns the box inside its inner rule.
Box Cartouche(RgbImage& image, const LetterLayout& title, const LogoLook& look) {
  const LogoBox box = MeasureLogo(W, H, title, look);
  const float x0 = float(box.x0) - 28, y0 = float(box.y0) - 17;
  const float x1 = float(box.x1) + 28, y1 = float(box.y1) + 17;
  const auto rounded = [](float a0, float b0, float a1, float b1, float r) {
    Outline o{{a0 + r, b0}};
    CurveTo(o, {a1 - r, b0}, {a1 - r, b0}, {a1 - r, b0}, 1);
    CurveTo(o, {a1, b0}, {a1, b0}, {a1, b0 + r}, 8);
    CurveTo(o, {a1, b1 - r}, {a1, b1 - r}, {a1, b1 - r}, 1);
    CurveTo(o, {a1, b1}, {a1, b1}, {a1 - r, b1}, 8);
    CurveTo(o, {a0 + r, b1}, {a0 + r, b1}, {a0 + r, b1}, 1);
    CurveTo(o, {a0, b1}, {a0, b1}, {a0, b1 - r}, 8);
    CurveTo(o, {a0, b0 + r}, {a0, b0 + r}, {a0, b0 + r}, 1);
    CurveTo(o, {a0, b0}, {a0, b0}, {a0 + r, b0}, 8);
    return o;
  };
  Paint(image, ShiftMask(BlurMask(FillShape(W, H, {rounded(x0, y0, x1, y1, 10)}), 8), 4, 5),
        Hex(0x3a2410), 0.35f);
  Paint(image, FillShape(W, H, {rounded(x0, y0, x1, y1, 10)}), Hex(0xf4e6c0), 0.92f);
  for (float inset : {3.0f, 7.0f}) {
    Outline rule = rounded(x0 + inset, y0 + inset, x1 - inset, y1 - inset, 10 - inset * 0.8f);
    rule.push_back(rule.front());
    Paint(image, FillShape(W, H, {Stroke(rule, inset < 5 ? 2.0f : 1.0f)}), Hex(0x5a3a18));
  }
  return {int(std::ceil(x0 + 8)), int(std::ceil(y0 + 8)), int(x1 - 8), int(y1 - 8)};
}

// The chart's compass rose: a double ring, eight points (the four
// cardinal ones in gold, lit on one flank), and an N over north.
Box CompassRose(RgbImage& image, Point at, float r) {
  const Rgb ink = Hex(0x3a2410);
  Outline ring = Ellipse(at.x, at.y, r * 0.8f, r * 0.8f, 64);
  ring.push_back(ring.front());
  Outline inner = Ellipse(at.x, at.y, r * 0.72f, r * 0.72f, 64);
  inner.push_back(inner.front());
  Paint(image, FillShape(W, H, {Stroke(ring, 1.6f), Stroke(inner, 0.9f)}), ink);
  for (int k = 0; k < 8; ++k) {
    const float a = float(k) * kTau / 8 + kTau / 16, len = r * 0.55f;
    const Point tip{at.x + std::cos(a) * len, at.y + std::sin(a) * len};
    const Point l{at.x + std::cos(a + 0.7f) * 5, at.y + std::sin(a + 0.7f) * 5};
    const Point rr{at.x + std::cos(a - 0.7f) * 5, at.y + std::sin(a - 0.7f) * 5};
    Paint(image, FillShape(W, H, {{tip, l, at}}), Hex(0x7a6a50));
    Paint(image, FillShape(W, H, {{tip, rr, at}}), Hex(0xd8c8a0));
  }
  for (int k = 0; k < 4; ++k) {
    const float a = float(k) * kTau / 4, len = r * (k == 3 ? 1.05f : 0.95f);
    const Point tip{at.x + std::cos(a) * len, at.y + std::sin(a) * len};
    const Point l{at.x + std::cos(a + 0.5f) * 8, at.y + std::sin(a + 0.5f) * 8};
    const Point rr{at.x + std::cos(a - 0.5f) * 8, at.y + std::sin(a - 0.5f) * 8};
    Paint(image, FillShape(W, H, {{tip, l, at}}), Hex(0x9a6a1c));
    Paint(image, FillShape(W, H, {{tip, rr, at}}), Hex(0xf0c860));
    Outline edge{tip, l, at, rr, tip};
    Paint(image, FillShape(W, H, {Stroke(edge, 0.9f)}), ink);
  }
  Paint(image, FillShape(W, H, {Ellipse(at.x, at.y, 3, 3)}), ink);
  Paint(image, FillShape(W, H, {Ellipse(at.x, at.y, 1.6f, 1.6f)}), Hex(0xf0c860));
  const Mask north = RenderCentredText(W, H, Typeface::kSerifBold, 15, "N", at.x, at.y - r * 1.1f);
  Paint(image, north, ink);
  return Join({int(at.x - r), int(at.y - r * 1.1f), int(std::ceil(at.x + r)), int(at.y + r) + 1},
              BoundsOf(north));
}

// A chart on parchment: islands, soundings, a dotted course and the cross.
RgbImage Chart(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float stain = FractalNoise(x / 90.0f, y / 90.0f, 1 << 16, 1 << 16, 5, 51);
      // Open water along the course and round the compass, the cove's island at the cross.
      const auto bump = [&](float cx, float cy, float r) {
        const float dx = (float(x) - cx) / r, dy = (float(y) - cy) / r;
        return std::exp(-(dx * dx + dy * dy));
      };
      const float land = FractalNoise(x / 110.0f, y / 80.0f, 1 << 16, 1 << 16, 5, 52) - 0.04f +
                         0.3f * bump(470, 150, 70) - 0.3f * bump(560, 230, 70) -
                         0.25f * bump(200, 230, 110);
      const float edge = std::min({float(x), float(y), float(W - 1 - x), float(H - 1 - y)});
      Rgb c = Mix(Hex(0xecdcb0), Hex(0xc8a46c), std::clamp(stain * 1.3f - 0.5f, 0.0f, 1.0f));
      if (land > 0.545f) {
        c = Mix(Hex(0xc8b47a), Hex(0x8a8450), std::clamp((land - 0.545f) * 5, 0.0f, 1.0f));
      } else if (land > 0.53f) {
        c = Mix(c, Hex(0x3a220e), 0.85f);  // the inked coastline
      } else if (land > 0.47f) {
        // Shallows, with the chart maker's ripple lines along the coast.
        const float ripple = std::abs(std::fmod((land - 0.47f) * 200.0f, 4.0f) - 2.0f);
        c = Mix(c, Hex(0x6a9a9a), 0.25f + 0.25f * std::clamp(1.2f - ripple, 0.0f, 1.0f));
      }
      if (land <= 0.53f) {
        // Open water washed pale blue and hatched along the rows, the
        // hatching fading out toward the coast.
        const float hatch = std::fmod(float(y), 5.0f) < 1 ? 1.0f : 0.0f;
        c = Mix(c, Hex(0x9cc4cc), 0.42f);
        c = Mix(c, Hex(0x3a6a78), hatch * 0.12f * std::clamp((0.5f - land) * 12, 0.0f, 1.0f));
      }
      c = Mix(c, Hex(0x5a3a18), std::clamp(1.0f - edge / 24, 0.0f, 1.0f) * 0.7f);
      image.At(x, y) = c;
    }
  // The course, broken where the boat sails along it.
  const auto course = [](float t) {
    return Point{50 + 400 * t, 262 - 110 * t - 50 * std::sin(t * kTau / 2)};
  };
  const Point ship = course(0.34f);
  Shape dots;
  for (int i = 0; i <= 30; ++i) {
    const Point p = course(float(i) / 30);
    if (std::abs(p.x - ship.x) < 30) continue;
    dots.push_back(Ellipse(p.x, p.y, 2.4f, 2.4f, 16));
  }
  Note(parts, PartKind::kThing, Drawn(image, FillShape(W, H, dots), Hex(0x6a1a10)));
  Note(parts, PartKind::kThing,
       PaintChartBoat(image, {ship.x, ship.y + 3}, 56, -0.1f,
                      {Hex(0x8a5028), Hex(0x4a2810), Hex(0xf4e6c4), Hex(0xc8ac80), Hex(0x2a1808)}));
  Paint(image,
        FillShape(W, H, {Stroke({{462, 138}, {482, 158}}, 4), Stroke({{482, 138}, {462, 158}}, 4)}),
        Hex(0xa01c10));
  Note(parts, PartKind::kThing, CompassRose(image, {560, 222}, 40));
  Note(parts, PartKind::kFrame, Cartouche(image, kCoveTitle, kWoodLogo));
  Note(parts, PartKind::kLettering, MeasureLogo(W, H, kCoveTitle, kWoodLogo));
  PaintLogo(image, kCoveTitle, kWoodLogo);
  return image;
}

// Twilight after the last sunset: the boat heads home toward the lit tower.
RgbImage TheEnd(Parts& parts) {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 200;
  SkyLook sky{
      {{0, Hex(0x060a24)}, {0.55f, Hex(0x243a70)}, {0.85f, Hex(0x9a6a8a)}, {1, Hex(0xf0a878)}},
      {},
      {},
      0,
      Hex(0x6a3020),
      0,
      Hex(0xc08a9a),
      Hex(0x2a2a50),
      0.2f,
      61};
  PaintSky(image, horizon, sky);
  AddGlow(image, {300, 206}, 260, Hex(0x5a2a10));
  Stars(image, 120, 7);
  // A thin crescent: a lit disc with a disc of sky taken out of it.
  const Rgb skyThere = image.At(604, 30);
  Note(parts, PartKind::kThing,
       Drawn(image, FillShape(W, H, {Ellipse(598, 34, 12, 12)}), Hex(0xfff4d8)));
  Paint(image, FillShape(W, H, {Ellipse(603, 30, 11, 11)}), skyThere);
  SeaLook sea{{{0, Hex(0x9a6a7a)}, {0.3f, Hex(0x2a2a50)}, {1, Hex(0x04061a)}},
              Hex(0xd0a0a0),
              0.3f,
              Hex(0xffd8a0),
              300,
              50,
              0.6f,
              62};
  PaintSea(image, horizon, sea);
  Island(image, parts, horizon, 500, 640, 22, Hex(0x0c0a1c), 63);
  // The lighthouse of the night watch, its beam sweeping back across the
  // bay and its light laid on the water.
  Beam(image, {572, 140}, {440, 184}, 16, Hex(0xc09050));
  Note(parts, PartKind::kThing,
       Lighthouse(image, {572, 140}, 183, Hex(0x120e22), Hex(0x6a5a78), Hex(0xffd080)));
  LightPath(image, horizon, 572, 9, Hex(0xd0a050), 64);
  Note(parts, PartKind::kThing,
       PaintBacklitBoat(image, {390, 228}, 90, 0.03f, {300, 206},
                        {Hex(0x6a4028), Hex(0x24141a), Hex(0xffa060), Hex(0x120c18), Hex(0xc8a48c),
                         Hex(0xffb070), Hex(0x5a4050), Hex(0x1a1220), Hex(0x1e2238), Hex(0xc08060),
                         Hex(0x2a1a34)}));
  Logo(image, parts, Typeface::kSerifBold, 78, "THE END", 100, kGoldLogo, kHeroic);
  Logo(image, parts, Typeface::kSerifBold, 16, "THANK YOU FOR SAILING WITH US", 148, kSmallGoldLogo,
       kSpaced);
  Logo(image, parts, Typeface::kSerifBold, 11, "KELP:  CODE RUDDER, GRAPHICS BRINE, MUSIC CAPSTAN",
       281, kSmallGoldLogo, kCredit);
  return image;
}

using Painter = RgbImage (*)(Parts&);
constexpr std::pair<const char*, Painter> kSlides[] = {
    {"begin.pcx", Begin},   {"cover2.pcx", Cover},     {"virvel.pcx", Whirl},
    {"sudden.pcx", Squall}, {"spott.pcx", NightWatch}, {"secret2.pcx", Chart},
    {"slut.pcx", TheEnd}};

}  // namespace

std::vector<ArtFile> DrawSlides() {
  std::vector<ArtFile> files;
  for (const auto& [name, paint] : kSlides) {
    Parts parts;
    files.push_back({name, QuantisePainting(paint(parts))});
  }
  return files;
}

std::vector<SlideLayout> SlideLayouts() {
  std::vector<SlideLayout> layouts;
  for (const auto& [name, paint] : kSlides) {
    SlideLayout layout{name, {}};
    paint(layout.parts);
    layouts.push_back(std::move(layout));
  }
  return layouts;
}

}  // namespace artgen
