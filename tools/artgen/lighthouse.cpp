// The lighthouse picture that the scene breaks into a mosaic, the lifebuoy
// that floats over its lower half, and the colours of the swirl zoomer.
// A mosaic keeps one colour per block, so the picture is made of large
// plain shapes in strong colours that still read when the blocks are big.
// The overlay picture holds the lifebuoy at columns 250 to 449, rows 150 to
// 299, and the key colour 255 everywhere else. The swirl reads only the
// first 6600 or so bytes of its picture, as a line: one turn round the swirl
// centre spans 439 bytes of it and the colours run 20 bytes a frame, so the
// line is one colour cycle of 439 bytes, which closes on itself where the
// turn does and lets every pixel change by a twentieth of the cycle a frame.
// Near the middle of the zoom the whole frame shows one texel after another,
// and the swirl image's tiles meet with their angle terms a quarter to a
// half of the turn apart: so the cycle keeps to one family of blues at
// nearly one luminance, and neither the collapse nor the seams flash.
#include <algorithm>
#include <cmath>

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
constexpr int kSwirlEntries = 255;        // entries 1 to 255
constexpr double kSwirlCycleBytes = 439;  // one turn of the swirl's angle term

// Cobalt, azure, steel blue and periwinkle round the cycle: near enough
// that a tile's edge against its neighbour shows as a soft change of blue.
const Gradient kSwirlCycleColours = {{0, Hex(0x2040e8)},
                                     {0.28f, Hex(0x2a7ae8)},
                                     {0.5f, Hex(0x5a8ad8)},
                                     {0.75f, Hex(0x5058e0)},
                                     {1, Hex(0x2040e8)}};

// Relative luminance at a point of the cycle: 0.14, swinging by 0.02 once
// round, far from the 0.10 of a flash.
float SwirlLight(float t) { return 0.14f + 0.01f * std::cos(kTau * t); }

RgbImage Lighthouse() {
  RgbImage image = MakeRgbImage(W, H);
  const int horizon = 190;
  SkyLook sky{
      {{0, Hex(0x2a1a5a)}, {0.5f, Hex(0xc04a5a)}, {0.85f, Hex(0xf8a040)}, {1, Hex(0xffe090)}},
      Hex(0xfff8d0),
      {430, 150},
      52,
      Hex(0x904818),
      200,
      Hex(0xffb080),
      Hex(0x6a2a5a),
      0.35f,
      161};
  PaintSky(image, horizon, sky);
  SeaLook sea{{{0, Hex(0xe08a50)}, {0.25f, Hex(0x6a3a5a)}, {1, Hex(0x140a2a)}},
              Hex(0xffc080),
              0.35f,
              Hex(0xfff0a0),
              430,
              70,
              1.0f,
              162};
  PaintSea(image, horizon, sea);
  // The rock and the tower with its red bands, gallery and lamp house.
  Outline rock{{60, 300}, {70, 226}};
  CurveTo(rock, {100, 190}, {200, 180}, {250, 210});
  CurveTo(rock, {290, 232}, {300, 270}, {320, 300});
  Paint(image, FillShape(W, H, {rock}), Hex(0x20142a));
  const float base = 196, top = 70;
  for (int band = 0; band < 5; ++band) {
    const float y0 = base - (base - top) * float(band) / 5,
                y1 = base - (base - top) * float(band + 1) / 5;
    const float w0 = 24 - 8 * (base - y0) / (base - top), w1 = 24 - 8 * (base - y1) / (base - top);
    Paint(image,
          FillShape(W, H, {{{160 - w0, y0}, {160 + w0, y0}, {160 + w1, y1}, {160 - w1, y1}}}),
          band % 2 == 0 ? Hex(0xf4ece0) : Hex(0xc82a28));
  }
  Paint(image, FillShape(W, H, {Rectangle(140, 64, 180, 70)}), Hex(0x2a1a1a));
  Paint(image, FillShape(W, H, {Rectangle(146, 44, 174, 64)}), Hex(0xfff0a0));
  Paint(image, FillShape(W, H, {{{142, 44}, {178, 44}, {160, 28}}}), Hex(0x3a1a1a));
  AddGlow(image, {160, 54}, 70, Hex(0x806020));
  return image;
}

// The lifebuoy, tilted as it floats, with its rope loops.
Mask PaintLifebuoy(RgbImage& image) {
  const float cx = 350, cy = 222, rx = 80, ry = 54, hole = 0.5f;
  const Mask ring = FillShape(W, H, {Ellipse(cx, cy, rx, ry), [&] {
                                       Outline inner = Ellipse(cx, cy, rx * hole, ry * hole);
                                       std::reverse(inner.begin(), inner.end());
                                       return inner;
                                     }()});
  Shape rope;
  for (int k = 0; k < 4; ++k) {
    const float a = float(k) * kTau / 4 + kTau / 16;
    std::vector<Point> loop;
    for (int i = 0; i <= 12; ++i) {
      const float t = a - 0.25f + 0.5f * float(i) / 12;
      const float bulge = 1.0f + 0.07f * std::sin(float(i) / 12 * kTau / 2);
      loop.push_back({cx + std::cos(t) * rx * bulge, cy + std::sin(t) * ry * bulge});
    }
    rope.push_back(Stroke(loop, 4));
  }
  const Mask ropes = FillShape(W, H, rope);
  // A dark outline keeps the buoy apart from any colour the mosaic brings.
  const Mask outline = GrowMask(MaxMask(ring, ropes), 2);
  Paint(image, outline, Hex(0x1a1010));
  PaintWith(image, ring, [&](int x, int y) {
    const float a = std::atan2((float(y) - cy) / ry, (float(x) - cx) / rx);
    const int quarter = int(std::floor((a + kTau) / (kTau / 8))) % 2;
    const float light = std::clamp(0.75f - (float(y) - cy) / ry * 0.35f, 0.3f, 1.0f);
    return Scale(quarter ? Hex(0xe02a20) : Hex(0xfff8f0), light);
  });
  Paint(image, ropes, Hex(0xe0c890));
  return outline;
}

Picture SwirlColours() {
  Picture swirl = MakePicture(kSwirlSize, kSwirlSize);
  // Entry 0 stays black: the screen's bars above and below the frame show it.
  for (int k = 0; k < kSwirlEntries; ++k)
    SetEntry(swirl.palette, 1 + k,
             WithLuminance(SampleGradient(kSwirlCycleColours, float(k) / float(kSwirlEntries)),
                           SwirlLight(float(k) / float(kSwirlEntries))));
  for (size_t i = 0; i < swirl.pixels.size(); ++i)
    swirl.pixels[i] =
        uint8_t(1 + int(std::fmod(double(i), kSwirlCycleBytes) / kSwirlCycleBytes * kSwirlEntries));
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
  return {
      {"knarkare.pcx", painted[0]}, {"pipa2.pcx", painted[1]}, {"qnarkpal.pcx", SwirlColours()}};
}

}  // namespace artgen
