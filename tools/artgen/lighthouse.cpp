// The lighthouse at night that the scene breaks into a mosaic, the lifebuoy
// that floats over its lower half, and the colours of the swirl zoomer.
// A mosaic keeps one colour per block, the top-left pixel of each: the
// picture is built from a few large shapes (the dark tower against a lit
// sky, the lamp, its two beams) that read in the largest blocks, and fine
// detail (stars, glazing bars, lit windows, surf) that only the small
// blocks keep, so every block size shows something new.
// The overlay picture holds the lifebuoy at columns 250 to 449, rows 150 to
// 299, and the key colour 255 everywhere else. The swirl reads only the
// first 6600 or so bytes of its picture, as a line: one turn round the swirl
// centre spans 439.8 bytes of it (the angle term's truncation makes the
// jump above the centre a byte or two shorter), and the colours run 20
// bytes a frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "tools/artgen/artwork.h"
#include "tools/artgen/luminance.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/quantize.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr uint8_t kKey = 255;
constexpr float kTau = 6.28318531f;
constexpr int kSwirlSize = 256;
constexpr int kSwirlRead = 6800;  // bytes the zoomer reads
constexpr double kSwirlTurnBytes = 439;

float Ease(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The swirl is the lamp's light turning: two beams a turn over the night's
// navy, each rising to an electric blue edge and trailing an afterglow
// through violet and plum back into the navy. Where two tiles of the swirl
// image meet, one side reads the line a quarter to three quarters of a turn
// from the other, so no line joins everywhere; the flat navy between the
// beams hides the edge wherever no beam crosses it. (Three beams would join
// a little better, but a pixel the colours run past would see ten of them a
// second, a strobe.) Beams and afterglow stay under the 0.10 luminance step
// that makes a change a flash; the light comes in two short stretches
// where the beams carry the lamp's gold, each two beams long, seven turns
// apart, so a pixel the colours run past flashes twice and then rests for
// longer than a second.
constexpr int kBeams = 2;
constexpr float kRiseEnd = 0.17f, kFallEnd = 0.5f;  // of a beam's period
constexpr float kGlow = kFallEnd - kRiseEnd;
const Gradient kBeamHues = {{0, Hex(0x080c2c)},
                            {kRiseEnd * 0.5f, Hex(0x1a2ab0)},
                            {kRiseEnd, Hex(0x3c64ff)},
                            {kRiseEnd + kGlow * 0.28f, Hex(0x5a48f0)},
                            {kRiseEnd + kGlow * 0.61f, Hex(0x7a30c0)},
                            {kRiseEnd + kGlow * 0.86f, Hex(0x4a1470)},
                            {kFallEnd, Hex(0x080c2c)},
                            {1, Hex(0x080c2c)}};
constexpr float kNightLow = 0.004f, kNightSpan = 0.07f;
const Rgb kSwirlCore = Hex(0xffb84a);
constexpr float kCoreAt = 0.23f, kCoreLight = 0.3f, kCoreWidth = 0.3f;

// How lit a beam is at phase u (0..1 of its period): a smooth rise to the
// edge, a slower fall through the afterglow, then the flat night.
float BeamProfile(float u) {
  if (u < kRiseEnd) return Ease(0, kRiseEnd, u);
  return 1 - Ease(kRiseEnd, kFallEnd, u);
}

// The turns of the line whose beams carry the gold core: it ramps in and
// out between the crests and is whole over the two crests of the turn, so
// every glint shows the same colours and the palette holds them once; both
// beams turn gold alike.
constexpr int kGlintTurns[] = {4, 11};
constexpr float kGlintHold = 125, kGlintRamp = 90;
float Glint(float x) {
  float g = 0;
  for (const int turn : kGlintTurns) {
    const float between =
        float((kCoreAt + 0.5f) * kSwirlTurnBytes / kBeams + turn * kSwirlTurnBytes);
    const float d = std::abs(x - between);
    g = std::max(g, 1 - Ease(kGlintHold, kGlintHold + kGlintRamp, d));
  }
  return g;
}

// The zoom's first two frames clamp every texel to byte 0, right after the
// mosaic's last frame: the line opens in the mosaic's own mean colour, then
// the lamp's light swells over the whole frame for a few frames, as the
// beam sweeps past the eye, on the cut to the swirl's music; the beams rise
// out of it as it fades, while the texels are still big rotated blocks.
// The swell is one flash. Where the zoom closes in on the tiles' corner and
// collapses (frames 150 to 172) the whole frame shows a few texels, up to
// half a turn apart on the line: there the beams calm into a slow drift of
// night hues at one light, so the frame breaks into a few panes of blue,
// violet and plum that turn without pulsing or flashing.
constexpr float kOpenFrom = 320, kOpenEnd = 540;
constexpr float kSwellFrom = 20, kSwellPeak = 240, kSwellDark = 520, kSwellLight = 0.34f;
const Rgb kSwellRose = Hex(0xc05a8a);
constexpr float kFadeFrom = 3100, kFaded = 3220, kReturnFrom = 3680, kReturned = 3780;
constexpr int kFullTurnFrom = 1500;  // a turn of the beams at full strength
constexpr int kOpeningEntries = 40;
constexpr float kCollapseFloor = 0.2f, kDriftBytes = 560, kDriftLight = 0.04f;
const Gradient kDriftHues = {{0, Hex(0x1e2e96)},
                             {0.3f, Hex(0x5a3ab0)},
                             {0.55f, Hex(0x6a2478)},
                             {0.8f, Hex(0x1a4a9a)},
                             {1, Hex(0x1e2e96)}};

// The swell of the lamp's light at the opening: from the mosaic's tone up
// to the lamp's gold, then down through its embers to the night the beams
// rise from.
Rgb LampSwell(float x, Rgb openTone) {
  const Rgb night = WithLuminance(SampleGradient(kBeamHues, 0), kNightLow);
  if (x < kSwellPeak) {
    // Up through a rose, as the sky warms toward a lamp: blue straight to
    // gold would pass through grey.
    const float up = Ease(kSwellFrom, kSwellPeak, x);
    const float light = RelativeLuminance(openTone) * (1 - up) + kSwellLight * up;
    const Gradient warming = {{0, openTone}, {0.45f, kSwellRose}, {1, kSwirlCore}};
    return WithLuminance(SampleGradient(warming, up), light);
  }
  const float down = Ease(kSwellPeak, kSwellDark, x);
  const float light = kSwellLight + (kNightLow - kSwellLight) * down;
  return WithLuminance(Mix(kSwirlCore, night, down * down), light);
}

Rgb SwirlColour(int n, Rgb openTone) {
  const float x = float(std::min(n, kSwirlRead));
  const double turn = std::fmod(double(n), kSwirlTurnBytes) / kSwirlTurnBytes;
  const float u = float(std::fmod(turn * kBeams, 1.0));
  const float away = Ease(kFadeFrom, kFaded, x) * (1 - Ease(kReturnFrom, kReturned, x));
  const float opened = Ease(kOpenFrom, kOpenEnd, x);
  const Rgb drift =
      WithLuminance(SampleGradient(kDriftHues, std::fmod(x / kDriftBytes, 1.0f)), kDriftLight);
  const Rgb rest = x < kOpenEnd ? LampSwell(x, openTone) : drift;
  const float contrast = (1 - (1 - kCollapseFloor) * away) * opened;
  const Rgb hue = Mix(rest, SampleGradient(kBeamHues, u), contrast);
  const float restLight = RelativeLuminance(rest);
  const float light = kNightLow + kNightSpan * BeamProfile(u);
  Rgb colour = WithLuminance(hue, restLight + (light - restLight) * contrast);
  // The core's distance from its beam's crest, either way.
  const float along = u - kCoreAt;
  const float d = (along - std::round(along)) / kCoreWidth;
  colour = Mix(colour, WithLuminance(kSwirlCore, kCoreLight), Glint(x) * std::exp(-d * d));
  return colour;
}

// Stars of the clear sky: a point each, brighter ones with a faint halo;
// those in a cloud or a beam are lost in its light.
void AddStars(RgbImage& image, int below, uint32_t seed) {
  for (int i = 0; i < 260; ++i) {
    const int x = int(Hash(uint32_t(i), 1, seed) % uint32_t(W));
    const int y = int(Hash(uint32_t(i), 2, seed) % uint32_t(below));
    if (RelativeLuminance(image.At(x, y)) > 0.03f) continue;
    const float b = 0.25f + 0.75f * HashUnit(uint32_t(i), 3, seed);
    image.At(x, y) = Add(image.At(x, y), Scale(Hex(0xe0e8ff), b));
    if (b < 0.8f || x == 0 || y == 0 || x == W - 1) continue;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      image.At(x + dx, y + dy) = Add(image.At(x + dx, y + dy), Scale(Hex(0x6a7ab0), b * 0.4f));
  }
}

// A beam of the lamp: a soft-edged cone toward 'to', brighter along its
// axis, fading with distance, with a haze in it that the small blocks keep.
void AddBeam(RgbImage& image, Point lamp, Point to, float spread, Rgb colour, uint32_t seed) {
  const Mask outer = BeamCone(W, H, lamp, to, 3, spread, 4);
  const Mask core = BeamCone(W, H, lamp, to, 3, spread * 0.4f, 6);
  const float reach = std::hypot(to.x - lamp.x, to.y - lamp.y);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float c = outer.At(x, y) * 0.5f + core.At(x, y) * 0.5f;
      if (c <= 0) continue;
      const float along = std::hypot(float(x) - lamp.x, float(y) - lamp.y) / reach;
      const float fade = std::clamp(1 - along * 0.8f, 0.0f, 1.0f);
      const float haze = 0.75f + 0.5f * FractalNoise(float(x) / 30, float(y) / 12, 64, 64, 4, seed);
      image.At(x, y) = Add(image.At(x, y), Scale(colour, c * fade * haze));
    }
}

// The headland: dark rock with a moonlit top edge and surf at its foot.
void PaintRock(RgbImage& image, int horizon) {
  Outline rock{{-10, 300}, {-10, 176}};
  CurveTo(rock, {40, 168}, {110, 196}, {150, 206});
  CurveTo(rock, {200, 200}, {240, 204}, {270, 214});
  CurveTo(rock, {310, 232}, {340, 262}, {372, 300});
  const Mask body = FillShape(W, H, {rock});
  PaintWith(image, body, [&](int x, int y) {
    const float n = FractalNoise(float(x) / 20, float(y) / 14, 64, 64, 4, 171);
    return Mix(Hex(0x04050c), Hex(0x1a1e36), n * n);
  });
  Mask rim = body;
  const Mask inside = ShiftMask(body, -4, 4);
  for (size_t i = 0; i < rim.cover.size(); ++i)
    rim.cover[i] = std::max(0.0f, rim.cover[i] - inside.cover[i]);
  Paint(image, rim, Hex(0x6a7cb0), 0.8f);
  // Surf where the rock meets the sea: broken white along the waterline.
  const Mask near = GrowMask(body, 5);
  for (int y = horizon; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float foam = near.At(x, y) - body.At(x, y);
      if (foam <= 0.02f) continue;
      const float n = FractalNoise(float(x) / 4, float(y) / 3, 1 << 16, 1 << 16, 3, 172);
      const float amount = std::clamp((n - 0.4f) * 2.5f, 0.0f, 1.0f) * std::min(foam * 2, 1.0f);
      image.At(x, y) = Mix(image.At(x, y), Hex(0xc8d4f0), amount);
    }
}

// The tower: red and white bands in night colours, lit from the right by
// the sky, a gallery, the glazed lantern blazing and a dark cap.
void PaintTower(RgbImage& image, Point lamp) {
  const float cx = lamp.x, base = 220, top = 100, baseHalf = 46, topHalf = 29;
  constexpr int kBands = 4;
  for (int band = 0; band < kBands; ++band) {
    const float y0 = base - (base - top) * float(band) / kBands,
                y1 = base - (base - top) * float(band + 1) / kBands;
    const float w0 = baseHalf - (baseHalf - topHalf) * (base - y0) / (base - top),
                w1 = baseHalf - (baseHalf - topHalf) * (base - y1) / (base - top);
    const Rgb shade = band % 2 == 0 ? Hex(0x1c2240) : Hex(0x240a1c),
              lit = band % 2 == 0 ? Hex(0xaab8dc) : Hex(0x8a2036);
    PaintWith(image,
              FillShape(W, H, {{{cx - w0, y0}, {cx + w0, y0}, {cx + w1, y1}, {cx - w1, y1}}}),
              [&](int x, int y) {
                const float half = w0 + (w1 - w0) * (y0 - float(y)) / (y0 - y1);
                const float across = std::clamp((float(x) - cx) / half, -1.0f, 1.0f);
                const float light = std::pow(std::clamp(0.5f + 0.5f * across, 0.0f, 1.0f), 1.6f);
                // The lantern's glow warms the upper bands.
                const float warm = std::clamp((150 - float(y)) / 60, 0.0f, 1.0f) * 0.35f;
                return Mix(Mix(shade, lit, light), Hex(0xd09050), warm * (0.3f + light));
              });
  }
  for (const Point w : {Point{cx + 4, 122}, Point{cx - 6, 176}}) {
    Paint(image, FillShape(W, H, {Rectangle(w.x - 2.5f, w.y - 5, w.x + 2.5f, w.y + 5)}),
          Hex(0xffc860));
    AddGlow(image, w, 9, Hex(0x402a10));
  }
  // Gallery and rail.
  Paint(image, FillShape(W, H, {Rectangle(cx - 38, top - 8, cx + 38, top)}), Hex(0x0c0e1a));
  Paint(image, FillShape(W, H, {Rectangle(cx - 38, top - 8, cx + 38, top - 6)}), Hex(0x8a7a68));
  Paint(image, FillShape(W, H, {Rectangle(cx - 36, top - 22, cx + 36, top - 20)}), Hex(0x4a4658));
  for (int i = 0; i <= 12; ++i) {
    const float px = cx - 36 + 6 * float(i);
    Paint(image, FillShape(W, H, {Rectangle(px - 0.6f, top - 22, px + 0.6f, top - 8)}),
          Hex(0x3a3848));
  }
  // The lantern: glass ablaze behind its glazing bars, the lamp inside.
  const float g0 = lamp.y - 20, g1 = top - 8;
  PaintWith(image, FillShape(W, H, {Rectangle(cx - 20, g0, cx + 20, g1)}), [&](int x, int) {
    const float d = std::abs(float(x) - cx) / 20;
    return Mix(Hex(0xfff6d0), Hex(0xf0b050), d * d);
  });
  for (float px : {-13.0f, 0.0f, 13.0f})
    Paint(image, FillShape(W, H, {Rectangle(cx + px - 1, g0, cx + px + 1, g1)}), Hex(0x3a2a20));
  Paint(image, FillShape(W, H, {Rectangle(cx - 21, g0 - 3, cx + 21, g0)}), Hex(0x141420));
  Outline cap{{cx - 24, g0 - 3}};
  CurveTo(cap, {cx - 20, g0 - 20}, {cx + 20, g0 - 20}, {cx + 24, g0 - 3});
  Paint(image, FillShape(W, H, {cap}), Hex(0x121220));
  Paint(image, FillShape(W, H, {Rectangle(cx - 1.5f, g0 - 28, cx + 1.5f, g0 - 14)}), Hex(0x121220));
  Paint(image, FillShape(W, H, {Stroke({{cx + 6, g0 - 15}, {cx + 20, g0 - 5}}, 1.5f)}),
        Hex(0x5a6a98));
  AddGlow(image, lamp, 26, Hex(0xfff0c0));
}

RgbImage Lighthouse() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 204;
  SkyLook sky{
      {{0, Hex(0x02041a)}, {0.5f, Hex(0x0a1a48)}, {0.85f, Hex(0x1e3872)}, {1, Hex(0x3a5a92)}},
      {},
      {500, 40},
      0,
      Hex(0x1a2850),
      220,
      Hex(0x7a8ac0),
      Hex(0x0a1236),
      0.32f,
      173};
  PaintSky(image, horizon, sky);
  AddStars(image, horizon - 30, 174);
  SeaLook sea{{{0, Hex(0x24406e)}, {0.3f, Hex(0x0c1a40)}, {1, Hex(0x02040e)}},
              Hex(0x4a6aa0),
              0.35f,
              Hex(0x7a8ab8),
              500,
              80,
              1.0f,
              175};
  PaintSea(image, horizon, sea);
  // The lugger of the voyage passing far out in the moon's path, dark
  // against the glitter, its lantern lit: a find for the small blocks.
  PaintSailboat(
      image, {520, 214}, 46, 0.03f,
      {Hex(0x0c0e1c), Hex(0x04050c), Hex(0x2a3050), Hex(0x10121e), Hex(0x222a48), Hex(0x141a30)});
  AddGlow(image, {531, 187}, 4, Hex(0xffc060));
  // The lamp's two beams: the long one sweeping out over the sea to the
  // right, the far one foreshortened behind the tower.
  const Point lamp{180, 72};
  AddBeam(image, lamp, {700, 150}, 62, Hex(0xd8962a), 176);
  AddBeam(image, lamp, {-40, 36}, 20, Hex(0x8a6a3a), 177);
  AddGlow(image, lamp, 110, Hex(0x3a2a18));
  PaintRock(image, horizon);
  PaintTower(image, lamp);
  return image;
}

// A ring of the given size about the centre, its hole cut out.
Mask RingMask(float cx, float cy, float rx, float ry, float hole) {
  Outline inner = Ellipse(cx, cy, rx * hole, ry * hole);
  std::reverse(inner.begin(), inner.end());
  return FillShape(W, H, {Ellipse(cx, cy, rx, ry), inner});
}

// The lifebuoy floats on the open water right of the rock, lying flat and
// seen from a little above: its top face, the side below it (and the far
// inner wall through the hole), its rope loops, and the dark water it sits
// in with a moonlit ripple round it. The scene sways it a few pixels, as the
// swell would.
Mask PaintLifebuoy(RgbImage& image) {
  const float cx = 384, cy = 254, rx = 60, ry = 23, hole = 0.5f, side = 8;
  const Mask water = FillShape(W, H, {Ellipse(cx, cy + side, rx * 1.3f, ry * 1.55f)});
  PaintWith(image, water, [&](int x, int y) {
    const float dx = (float(x) - cx) / (rx * 1.3f), dy = (float(y) - cy - side) / (ry * 1.55f);
    const float edge = std::sqrt(dx * dx + dy * dy);
    return edge > 0.8f && edge < 0.92f ? Hex(0x7a8cc0) : Hex(0x04081c);
  });
  const Mask top = RingMask(cx, cy, rx, ry, hole);
  const Mask wall = RingMask(cx, cy + side, rx, ry, hole);
  // Red and white quarters, the same on the face and on the side below it;
  // the beam behind lights the far rim warm.
  const auto quarters = [&](int x, int y, float dy, float light) {
    const float a = std::atan2((float(y) - cy - dy) / ry, (float(x) - cx) / rx);
    const int quarter = int(std::floor((a + kTau) / (kTau / 8))) % 2;
    const float across = float(x) < cx - rx * 0.6f ? 0.8f : 1.0f;
    const float warm = std::clamp((cy - float(y)) / ry, 0.0f, 1.0f) * 0.3f;
    return Mix(Scale(quarter ? Hex(0xc42a34) : Hex(0xe4e8f4), light * across), Hex(0xf0b060), warm);
  };
  Paint(image, GrowMask(MaxMask(top, wall), 1), Hex(0x0a0a18));
  PaintWith(image, wall, [&](int x, int y) { return quarters(x, y, side, 0.5f); });
  PaintWith(image, top, [&](int x, int y) { return quarters(x, y, 0, 1.0f); });
  Shape rope;
  for (int k = 0; k < 4; ++k) {
    const float a = float(k) * kTau / 4 + kTau / 16;
    std::vector<Point> loop;
    for (int i = 0; i <= 12; ++i) {
      const float t = a - 0.25f + 0.5f * float(i) / 12;
      const float bulge = 1.0f + 0.09f * std::sin(float(i) / 12 * kTau / 2);
      loop.push_back({cx + std::cos(t) * rx * bulge, cy + side / 2 + std::sin(t) * ry * bulge});
    }
    rope.push_back(Stroke(loop, 3));
  }
  const Mask ropes = FillShape(W, H, rope);
  // The rope's twist: light and shaded strands crossing it on the slant.
  PaintWith(image, ropes, [&](int x, int y) {
    return std::sin(float(x + y) * kTau / 5) > 0 ? Hex(0xe0d4b0) : Hex(0x6a5a40);
  });
  return MaxMask(water, GrowMask(MaxMask(MaxMask(top, wall), ropes), 1));
}

// The lifebuoy in a few of the picture's entries, its most used ones, so
// that the swirl's palette, which must keep every entry of the mosaic's
// last frame, keeps the more for its own line.
void KeepFewColours(Picture& overlay, const RgbImage& painted, const Mask& buoy, int keep) {
  std::vector<int> uses(256, 0);
  for (size_t i = 0; i < overlay.pixels.size(); ++i)
    if (buoy.cover[i] >= 0.5f) ++uses[overlay.pixels[i]];
  std::vector<int> order(256);
  for (int k = 0; k < 256; ++k) order[size_t(k)] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return uses[size_t(a)] > uses[size_t(b)]; });
  Palette few{};
  for (int k = 0; k < keep; ++k)
    for (int c = 0; c < 3; ++c)
      few[size_t(3 * k + c)] = overlay.palette[size_t(3 * order[size_t(k)] + c)];
  for (size_t i = 0; i < overlay.pixels.size(); ++i)
    if (buoy.cover[i] >= 0.5f)
      overlay.pixels[i] = uint8_t(order[size_t(NearestEntry(few, 0, keep, painted.pixels[i]))]);
}

// Colours as the display shows them: the palette's top six bits.
using Dac = std::array<int, 3>;
Dac ToDac(Rgb c) {
  const auto level = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 63)); };
  return {level(c.r), level(c.g), level(c.b)};
}
Dac EntryDac(const Palette& palette, int k) {
  return {palette[size_t(3 * k)] >> 2, palette[size_t(3 * k + 1)] >> 2,
          palette[size_t(3 * k + 2)] >> 2};
}
void SetDacEntry(Palette& palette, int k, Dac c) {
  for (int i = 0; i < 3; ++i) palette[size_t(3 * k + i)] = uint8_t(c[i] * 4 + c[i] / 16);
}
int Distance(Dac a, Dac b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Entries for the colours of the line as it is read, each a new entry only
// when no entry already held lies within the step; the step is the
// smallest that stays within the count (0 when every display colour of the
// line fits).
std::vector<Dac> LineEntries(const std::vector<Dac>& line, const std::vector<Dac>& held,
                             int count) {
  for (int step = 0;; ++step) {
    std::vector<Dac> entries;
    const auto near = [&](const Dac& c) {
      const auto within = [&](const Dac& e) { return Distance(e, c) <= step; };
      return std::any_of(entries.begin(), entries.end(), within) ||
             std::any_of(held.begin(), held.end(), within);
    };
    for (const Dac& c : line) {
      if (!near(c)) entries.push_back(c);
      if (int(entries.size()) > count) break;
    }
    if (int(entries.size()) <= count) return entries;
  }
}

// The mosaic's last frame shows the top-left pixel of every 33-pixel block:
// each takes an entry already taken by another such pixel wherever one
// lies within a display level or two, so that the swirl's palette, which
// must keep them all, keeps more for its own line. A single pixel moved by
// a level or two is lost in the picture.
void ShareBlockColours(Picture& mosaic) {
  constexpr int kLastBlock = 33, kNear = 2;
  std::vector<int> taken;
  for (int by = 0; by < H; by += kLastBlock)
    for (int bx = 0; bx < W; bx += kLastBlock) {
      uint8_t& pixel = mosaic.pixels[size_t(by * W + bx)];
      const Dac c = EntryDac(mosaic.palette, pixel);
      const auto near = std::find_if(taken.begin(), taken.end(), [&](int k) {
        return Distance(EntryDac(mosaic.palette, k), c) <= kNear;
      });
      if (near == taken.end()) {
        taken.push_back(pixel);
      } else {
        pixel = uint8_t(*near);
      }
    }
}

// The palette indices the mosaic's last frame shows: the top-left pixel of
// every 33-pixel block and the lifebuoy over it. The swirl's palette takes
// the mosaic's colours at those indices, so the one refresh that shows that
// frame in the swirl's palette looks as the mosaic did.
std::vector<bool> LastMosaicIndices(const Picture& mosaic, const Picture& overlay) {
  constexpr int kLastBlock = 33;
  std::vector<bool> used(256, false);
  for (int by = 0; by < H; by += kLastBlock)
    for (int bx = 0; bx < W; bx += kLastBlock) used[mosaic.pixels[size_t(by * W + bx)]] = true;
  for (int y = 150; y < 300; ++y)
    for (int x = 250; x < 450; ++x) used[overlay.pixels[size_t(y * W + x)]] = true;
  used[0] = true;  // black, for the screen's bars above and below the frame
  used[kKey] = false;
  return used;
}

// The mean colour of the mosaic's last frame, at its mean luminance: what
// the zoom's first frames show, so the change of scene is not a jump.
Rgb LastMosaicMean(const Picture& mosaic) {
  constexpr int kLastBlock = 33;
  Rgb sum;
  float light = 0;
  int count = 0;
  for (int by = 0; by < H; by += kLastBlock)
    for (int bx = 0; bx < W; bx += kLastBlock) {
      const Rgb c = EntryColour(mosaic.palette, mosaic.pixels[size_t(by * W + bx)]);
      sum = Add(sum, c);
      light += RelativeLuminance(c);
      ++count;
    }
  // Averaging the lamp's gold with the night's blue greys the hue: it leans
  // to the swirl's blue, as the eye remembers the picture.
  return WithLuminance(Mix(Scale(sum, 1.0f / float(count)), Hex(0x2a3aa0), 0.4f),
                       light / float(count));
}

Picture SwirlColours(const Palette& mosaic, const std::vector<bool>& shared, Rgb openTone) {
  Picture swirl = MakePicture(kSwirlSize, kSwirlSize);
  std::vector<Dac> line(swirl.pixels.size()), kept;
  for (size_t i = 0; i < line.size(); ++i) line[i] = ToDac(SwirlColour(int(i), openTone));
  std::vector<int> free;
  for (int k = 0; k < 256; ++k) {
    if (shared[size_t(k)]) {
      for (int c = 0; c < 3; ++c) swirl.palette[size_t(3 * k + c)] = mosaic[size_t(3 * k + c)];
      kept.push_back(EntryDac(mosaic, k));
    } else {
      free.push_back(k);
    }
  }
  // Past the bytes read the line repeats its cycle, whose colours are in.
  // The beams at full strength first, most of what the swirl shows, so
  // their colours take entries of their own; then the glints and the calm;
  // the opening's swell, seen for a few frames in big texels where a coarse
  // step would show as rings, keeps a share of its own.
  std::vector<Dac> wanted(line.begin() + kFullTurnFrom,
                          line.begin() + kFullTurnFrom + int(kSwirlTurnBytes) + 1);
  wanted.insert(wanted.end(), line.begin() + int(kOpenEnd),
                line.begin() + kSwirlRead + int(kSwirlTurnBytes));
  std::vector<Dac> entries = LineEntries(wanted, kept, int(free.size()) - kOpeningEntries);
  kept.insert(kept.end(), entries.begin(), entries.end());
  const std::vector<Dac> opening = LineEntries({line.begin(), line.begin() + int(kOpenEnd)}, kept,
                                               int(free.size() - entries.size()));
  entries.insert(entries.end(), opening.begin(), opening.end());
  for (size_t k = 0; k < entries.size(); ++k) SetDacEntry(swirl.palette, free[k], entries[k]);
  // The line may use the mosaic's colours too: the more entries it has to
  // choose from, the smaller the steps a pixel makes from frame to frame.
  std::vector<Dac> shown(256);
  for (int k = 0; k < 256; ++k) shown[size_t(k)] = EntryDac(swirl.palette, k);
  for (size_t i = 0; i < line.size(); ++i) {
    int nearest = free[0];
    for (int k = 0; k < 256; ++k)
      if (Distance(shown[size_t(k)], line[i]) < Distance(shown[size_t(nearest)], line[i]))
        nearest = k;
    swirl.pixels[i] = uint8_t(nearest);
  }
  return swirl;
}

}  // namespace

std::vector<ArtFile> DrawLighthouse() {
  const RgbImage picture = Lighthouse();
  RgbImage overlay = picture;
  const Mask buoy = PaintLifebuoy(overlay);
  Palette palette{};
  SetEntry(palette, kKey, Hex(0xff00ff));  // never shown: the key of the overlay
  std::vector<Picture> painted = QuantisePaintings(palette, 1, 254, {&picture, &overlay});
  // The overlay sways over a mosaic, so its edge is cut hard instead of blended.
  for (size_t i = 0; i < painted[1].pixels.size(); ++i)
    if (buoy.cover[i] < 0.5f) painted[1].pixels[i] = kKey;
  KeepFewColours(painted[1], overlay, buoy, 20);
  ShareBlockColours(painted[0]);
  const Picture swirl = SwirlColours(painted[0].palette, LastMosaicIndices(painted[0], painted[1]),
                                     LastMosaicMean(painted[0]));
  return {{"knarkare.pcx", painted[0]}, {"pipa2.pcx", painted[1]}, {"qnarkpal.pcx", swirl}};
}

}  // namespace artgen
