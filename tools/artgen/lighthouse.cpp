// The lighthouse picture that the scene breaks into a mosaic, the lifebuoy
// that floats over its lower half, and the colours of the swirl zoomer.
// A mosaic keeps one colour per block, so the picture is made of large
// plain shapes in strong colours that still read when the blocks are big.
// The overlay picture holds the lifebuoy at columns 250 to 449, rows 150 to
// 299, and the key colour 255 everywhere else. The swirl reads only the
// first 6600 or so bytes of its picture, as a line: one turn round the swirl
// centre spans 439.8 bytes of it, though the angle term's truncation makes
// the jump above the centre a byte or two shorter, and the colours run 20
// bytes a frame; the line repeats every 439 bytes, so it closes on itself
// where the turn does. Each turn holds two like arms between plum-black
// troughs, a gold core glints along one of them in two short stretches, and
// the line opens in the mosaic's colour and flattens where the zoom
// collapses.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/artgen/artwork.h"
#include "tools/artgen/luminance.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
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

// Two like arms a turn between plum-black troughs, climbing through plum
// and raspberry to a coral crest: they crest half a turn apart, where a
// tile edge joins the swirl image's two sides at its middle, so there the
// arms run on across the seam. The arms stay under the 0.10 luminance step
// that makes a change a flash; the light comes from a gold core on one arm
// that glints along the line in two stretches only, each two turns or so
// long, so a pixel the colours run past flashes twice and then rests for
// longer than a second.
struct CyclePoint {
  float at;
  Rgb colour;
};
const CyclePoint kSwirlHues[] = {{0, Hex(0x300a34)},    {0.3f, Hex(0x8a2a80)},
                                 {0.5f, Hex(0xe0409a)}, {0.62f, Hex(0xf05a80)},
                                 {0.8f, Hex(0x6a1848)}, {1, Hex(0x300a34)}};
constexpr float kSwirlLow = 0.004f, kSwirlSpan = 0.09f, kSwirlDimArm = 0.72f;
const Rgb kSwirlCore = Hex(0xffc878);
constexpr float kCoreAt = 0.75f, kCoreWidth = 0.07f, kCoreLight = 0.3f;
const Rgb kSwirlMidTone = Hex(0x7a2a60);  // deep rose: the hue the collapse leans to

// The hue and light of the arms at t, eased between the points, with the
// light's swing about its middle scaled by the contrast.
Rgb SwirlArms(float turn, float contrast, float lean) {
  const float t = std::fmod(2 * turn, 1.0f);
  size_t i = 0;
  while (kSwirlHues[i + 1].at < t) ++i;
  const CyclePoint &a = kSwirlHues[i], &b = kSwirlHues[i + 1];
  float u = (t - a.at) / (b.at - a.at);
  u = u * u * (3 - 2 * u);
  // The violet arm crests a little lower than the rose one: a pixel then
  // swings most once a turn, slower than twice, and reads as flowing.
  const float arm =
      kSwirlDimArm + (1 - kSwirlDimArm) * (0.5f + 0.5f * std::sin(kTau * (turn - 0.5f)));
  const float wave = (0.5f - 0.5f * std::cos(kTau * t)) * arm;
  return WithLuminance(Mix(Mix(a.colour, b.colour, u), kSwirlMidTone, lean),
                       kSwirlLow + kSwirlSpan * (0.5f + (wave - 0.5f) * contrast));
}

float Ease(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The stretches of the line where the gold core shows, as bytes: it ramps
// in, holds and ramps out, and the stretches lie far enough apart that
// no second holds two of them.
constexpr float kGlints[][2] = {{600, 1220}, {4100, 4720}};
constexpr float kGlintRamp = 220;
float Glint(float x) {
  float g = 0;
  for (const auto& s : kGlints)
    g = std::max(g, Ease(s[0], s[0] + kGlintRamp, x) * (1 - Ease(s[1] - kGlintRamp, s[1], x)));
  return g;
}

// The zoom's first frames show a few texels near byte 0 filling the frame,
// right after the mosaic's last frame: the line opens in the mosaic's own
// mean colour and climbs into the arms over the bytes those frames read.
// Where the zoom closes in on a corner texel and collapses (frames 120 to
// 195; the texels' radius term is small on the way in and large on the way
// out, so the stretch starts early and ends late) its light flattens
// toward the middle while its hues go on turning, so the collapse stays a
// play of plum and raspberry panes that never flash.
constexpr float kOpenEnd = 420;
constexpr float kFadeFrom = 2700, kFaded = 3100, kReturnFrom = 3600, kReturned = 3850;
constexpr float kCollapseFloor = 0.24f;

Rgb SwirlColour(int n, Rgb openTone) {
  const float t = float(std::fmod(double(n), kSwirlTurnBytes) / kSwirlTurnBytes);
  const float x = float(std::min(n, kSwirlRead));
  const float away = Ease(kFadeFrom, kFaded, x) * (1 - Ease(kReturnFrom, kReturned, x));
  const Rgb arms = SwirlArms(t, 1 - (1 - kCollapseFloor) * away, 0.3f * away);
  const float d = (t - kCoreAt) / kCoreWidth;
  const float core = Glint(n < kSwirlRead ? x : float(kSwirlRead) - 1) * std::exp(-d * d);
  const Rgb lit = Mix(arms, WithLuminance(kSwirlCore, kCoreLight), core);
  return Mix(openTone, lit, Ease(0, kOpenEnd, x));
}

RgbImage Lighthouse() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 190;
  SkyLook sky{
      {{0, Hex(0x2a1a5a)}, {0.5f, Hex(0xc04a5a)}, {0.85f, Hex(0xf8a040)}, {1, Hex(0xffe090)}},
      Hex(0xfff8d0),
      {520, 146},
      48,
      Hex(0x904818),
      200,
      Hex(0xffb080),
      Hex(0x6a2a5a),
      0.35f,
      161};
  PaintSky(image, horizon, sky);
  AddGlow(image, {520, 146}, 150, Hex(0x703018));
  SeaLook sea{{{0, Hex(0xe08a50)}, {0.25f, Hex(0x6a3a5a)}, {1, Hex(0x140a2a)}},
              Hex(0xffc080),
              0.35f,
              Hex(0xfff0a0),
              520,
              70,
              1.0f,
              162};
  PaintSea(image, horizon, sea);
  // The rock, its edge lit by the sun behind it, and the tower with its
  // red bands, gallery and lamp house, large enough to read in big blocks.
  Outline rock{{40, 300}, {52, 222}};
  CurveTo(rock, {90, 184}, {210, 176}, {262, 208});
  CurveTo(rock, {300, 232}, {312, 270}, {330, 300});
  const Mask rockMask = FillShape(W, H, {rock});
  // Weathered stone in plum and warm shadow, so big blocks of it differ.
  PaintWith(image, rockMask, [&](int x, int y) {
    const float n = FractalNoise(float(x) / 24, float(y) / 18, 64, 64, 4, 163);
    const float lit = std::clamp((float(x) - 40) / 290, 0.0f, 1.0f);
    return Mix(Mix(Hex(0x180c22), Hex(0x5a2a48), n), Hex(0x8a4038), lit * n * 0.6f);
  });
  Mask rim = rockMask;
  const Mask inside = ShiftMask(rockMask, -3, 5);
  for (size_t i = 0; i < rim.cover.size(); ++i)
    rim.cover[i] = std::max(0.0f, rim.cover[i] - inside.cover[i]);
  Paint(image, rim, Hex(0xe07a40), 0.85f);
  // Four broad bands, each about a block of the mosaic's largest size, so
  // the tower still reads as red and white when it is three blocks wide.
  const float cx = 160, base = 206, top = 72, baseHalf = 46, topHalf = 31;
  constexpr int kBands = 4;
  for (int band = 0; band < kBands; ++band) {
    const float y0 = base - (base - top) * float(band) / kBands,
                y1 = base - (base - top) * float(band + 1) / kBands;
    const float w0 = baseHalf - (baseHalf - topHalf) * (base - y0) / (base - top),
                w1 = baseHalf - (baseHalf - topHalf) * (base - y1) / (base - top);
    // The sun stands to the right: each band shades from its lit side to
    // its far side, so even a block of it carries the tower's roundness.
    const Rgb paint = band % 2 == 0 ? Hex(0xf4ece0) : Hex(0xc82a28);
    PaintWith(image,
              FillShape(W, H, {{{cx - w0, y0}, {cx + w0, y0}, {cx + w1, y1}, {cx - w1, y1}}}),
              [&](int x, int) {
                const float across = std::clamp((float(x) - (cx - 40)) / 80, 0.0f, 1.0f);
                return Mix(Scale(paint, 0.5f), Mix(paint, Hex(0xffc080), 0.25f), across);
              });
  }
  Paint(image, FillShape(W, H, {Rectangle(cx - 42, 63, cx + 42, 72)}), Hex(0x2a1a1a));
  Paint(image, FillShape(W, H, {Rectangle(cx - 24, 32, cx + 24, 63)}), Hex(0xfff0a0));
  Paint(image, FillShape(W, H, {{{cx - 30, 32}, {cx + 30, 32}, {cx, 8}}}), Hex(0x3a1a1a));
  AddGlow(image, {cx, 48}, 90, Hex(0x806020));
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
// in with a lit ripple round it. The scene sways it a few pixels, as the
// swell would.
Mask PaintLifebuoy(RgbImage& image) {
  const float cx = 384, cy = 254, rx = 60, ry = 23, hole = 0.5f, side = 8;
  const Mask water = FillShape(W, H, {Ellipse(cx, cy + side, rx * 1.3f, ry * 1.55f)});
  PaintWith(image, water, [&](int x, int y) {
    const float dx = (float(x) - cx) / (rx * 1.3f), dy = (float(y) - cy - side) / (ry * 1.55f);
    const float edge = std::sqrt(dx * dx + dy * dy);
    return edge > 0.8f && edge < 0.92f ? Hex(0xc07850) : Hex(0x140a22);
  });
  const Mask top = RingMask(cx, cy, rx, ry, hole);
  const Mask wall = RingMask(cx, cy + side, rx, ry, hole);
  // Red and white quarters, the same on the face and on the side below it.
  const auto quarters = [&](int x, int y, float dy, float light) {
    const float a = std::atan2((float(y) - cy - dy) / ry, (float(x) - cx) / rx);
    const int quarter = int(std::floor((a + kTau) / (kTau / 8))) % 2;
    const float across = float(x) < cx - rx * 0.6f ? 0.85f : 1.0f;
    return Scale(quarter ? Hex(0xc82a28) : Hex(0xf4ece0), light * across);
  };
  Paint(image, GrowMask(MaxMask(top, wall), 1), Hex(0x1a0c10));
  PaintWith(image, wall, [&](int x, int y) { return quarters(x, y, side, 0.55f); });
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
    return std::sin(float(x + y) * kTau / 5) > 0 ? Hex(0xf0dca8) : Hex(0x8a6a3a);
  });
  return MaxMask(water, GrowMask(MaxMask(MaxMask(top, wall), ropes), 1));
}

float Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Entries for the colours of the line as it is read, each a new entry only
// when no earlier one lies within the step; the step is the smallest that
// leaves enough entries.
std::vector<Rgb> LineEntries(const std::vector<Rgb>& line, int count) {
  float low = 0, high = 0.5f;
  std::vector<Rgb> best;
  for (int round = 0; round < 24; ++round) {
    const float step = (low + high) / 2;
    std::vector<Rgb> entries;
    for (const Rgb& c : line) {
      if (std::none_of(entries.begin(), entries.end(),
                       [&](const Rgb& e) { return Distance(e, c) <= step; }))
        entries.push_back(c);
      if (int(entries.size()) > count) break;
    }
    if (int(entries.size()) > count) {
      low = step;
    } else {
      high = step;
      best = entries;
    }
  }
  return best;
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
  // Averaging the sky's plum with the sun's gold greys the hue: it leans to
  // the horizon's coral, as the eye remembers the picture.
  return WithLuminance(Mix(Scale(sum, 1.0f / float(count)), Hex(0xf07850), 0.5f),
                       light / float(count));
}

Picture SwirlColours(const Palette& mosaic, const std::vector<bool>& shared, Rgb openTone) {
  Picture swirl = MakePicture(kSwirlSize, kSwirlSize);
  std::vector<Rgb> line(swirl.pixels.size());
  for (size_t i = 0; i < line.size(); ++i) line[i] = SwirlColour(int(i), openTone);
  std::vector<int> free;
  for (int k = 0; k < 256; ++k) {
    if (shared[size_t(k)]) SetEntry(swirl.palette, k, EntryColour(mosaic, k));
    if (!shared[size_t(k)]) free.push_back(k);
  }
  // Past the bytes read the line repeats its cycle, whose colours are in.
  const std::vector<Rgb> entries = LineEntries(
      {line.begin(), line.begin() + kSwirlRead + int(kSwirlTurnBytes)}, int(free.size()));
  for (size_t k = 0; k < entries.size(); ++k) SetEntry(swirl.palette, free[k], entries[k]);
  // The line may use the mosaic's colours too: the more entries it has to
  // choose from, the smaller the steps a pixel makes from frame to frame.
  std::vector<Rgb> stored(256);
  for (int k = 0; k < 256; ++k) stored[size_t(k)] = EntryColour(swirl.palette, k);
  for (size_t i = 0; i < line.size(); ++i) {
    int nearest = free[0];
    for (int k = 1; k < 256; ++k)
      if (Distance(stored[size_t(k)], line[i]) < Distance(stored[size_t(nearest)], line[i]))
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
  const Picture swirl = SwirlColours(painted[0].palette, LastMosaicIndices(painted[0], painted[1]),
                                     LastMosaicMean(painted[0]));
  return {{"knarkare.pcx", painted[0]}, {"pipa2.pcx", painted[1]}, {"qnarkpal.pcx", swirl}};
}

}  // namespace artgen
