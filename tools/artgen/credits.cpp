// The credits over the colour vortex. The sky picture is read only as one
// line of bytes, each pixel of the vortex taking the byte at its angle plus
// radius plus a running offset that grows by 20 a frame. The angle term
// spans one turn in 627 bytes, so the line is a colour cycle of 627 bytes
// that closes on itself where the turn does, above the centre. A feature of
// the cycle sits where angle plus radius is constant less the offset, so it
// turns and sinks into the centre as the offset grows. The cycle is one
// smooth ramp from navy through indigo and violet to magenta and back, once
// round the turn: a pixel takes about 31 frames to pass through it, so the
// colours flow rather than strobe. Below the band it shows one spiral arm
// winding round the centre, above it soft rings sinking into the two eyes
// that the radius there makes, and no stretch of the line is flat, so
// nothing swells or pops. Every colour of it has nearly one luminance, so
// nowhere does the screen flash. The credits picture holds four band-wide credit lines,
// lettered as gold logos, and ten frames of a turning ship's wheel, at the
// places the scene cuts them from.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
#include "tools/artgen/luminance.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr int kSkyWidth = 640, kSkyHeight = 400;
constexpr int kCycleFirst = 1, kCycleLength = 128;
constexpr double kSkyCycleBytes = 627.0;  // the angle term's turn
constexpr int kPaintingFirst = kCycleFirst + kCycleLength;
constexpr float kTau = 6.28318531f;

// The ramp's colours from its foot to its crest, and their luminance: the
// difference, 0.085, stays under the 0.10 that a flash needs.
const Gradient kVortexRamp = {{0, Hex(0x10144a)},
                              {0.3f, Hex(0x2a2088)},
                              {0.55f, Hex(0x5a2aa8)},
                              {0.8f, Hex(0x9a2aa8)},
                              {1, Hex(0xd03a9a)}};
constexpr float kFootLight = 0.022f, kCrestLight = 0.107f;

// Entry k of the cycle holds the ramp at height k / 127; the line climbs and
// descends through the same entries.
Rgb VortexColour(float height) {
  return WithLuminance(SampleGradient(kVortexRamp, height),
                       kFootLight + (kCrestLight - kFootLight) * std::pow(height, 1.2f));
}

struct Rect {
  int x0, y0, x1, y1;  // right and bottom exclusive
};
constexpr int kLineTops[] = {0, 35, 70, 105};
constexpr int kLineHeight = 32;
constexpr Rect kWheelFrames[] = {{9, 146, 38, 168},    {9, 171, 38, 193},    {45, 144, 74, 166},
                                 {46, 170, 75, 192},   {77, 146, 106, 168},  {80, 170, 109, 192},
                                 {101, 146, 130, 168}, {107, 170, 136, 192}, {131, 144, 160, 166},
                                 {133, 172, 162, 194}};
// The scene shows the band at rows 134 to 165 and the wheel at rows 139 to
// 160 in it, so a wheel frame's top row is band row 5.
constexpr int kWheelRowInBand = 5;

const char* const kCreditLines[] = {"CODE: RUDDER", "GRAPHICS: BRINE", "MUSIC: CAPSTAN",
                                    "A KELP PRODUCTION"};
// Every line ends a little left of the wheel at columns 439 to 467, so the
// wheel reads as the mark that closes the line.
constexpr int kLineRight = 428;

// The band: dark glass with a thin gold edge at the top and the bottom.
Rgb BandColour(int row) {
  if (row == 0 || row == kLineHeight - 1) return Hex(0xc89a40);
  if (row == 1 || row == kLineHeight - 2) return Hex(0x5a3a18);
  const float t = float(row) / float(kLineHeight - 1);
  return SampleGradient({{0, Hex(0x16183a)}, {0.5f, Hex(0x060818)}, {1, Hex(0x16183a)}}, t);
}

// Gold letters with a narrow bevel, a short extrusion and a dark outline,
// sized to fill the band between its gold edges.
const LogoLook kCreditLogo = {{{0, Hex(0xfff8d8)},
                               {0.35f, Hex(0xffd872)},
                               {0.52f, Hex(0xc8801e)},
                               {0.56f, Hex(0x7a3c0c)},
                               {0.75f, Hex(0xe8a43c)},
                               {1, Hex(0xfff0a8)}},
                              0.35f,
                              Hex(0xffffff),
                              0.9f,
                              2,
                              {-0.55f, -0.7f},
                              Hex(0x8a4a14),
                              Hex(0x2a1006),
                              2.5f,
                              {0.45f, 0.9f},
                              Hex(0x0a0604),
                              1.5f,
                              Hex(0x000000),
                              0.6f,
                              {2, 3},
                              3,
                              {},
                              0};

// The lettering of the title slides: a bold serif in capitals about 20
// pixels tall, leaning a little, every word's first letter larger.
LetterLayout CreditLayout(const char* text, float cx) {
  LetterLayout layout;
  layout.face = Typeface::kSerifBold;
  layout.size = 28;
  layout.text = text;
  layout.cx = cx;
  layout.baseline = 25;
  layout.weight = 0.03f;
  layout.slant = 0.1f;
  layout.initialScale = 1.12f;
  layout.tracking = 1;
  return layout;
}

// Each line is drawn on a band of its own, so that nothing of its logo
// reaches the rows between the lines.
void PaintCreditLine(RgbImage& image, int top, const char* text) {
  RgbImage band = MakeRgbImage(W, kLineHeight);
  for (int y = 0; y < kLineHeight; ++y)
    for (int x = 0; x < W; ++x) band.At(x, y) = BandColour(y);
  const LogoBox box = MeasureLogo(W, kLineHeight, CreditLayout(text, W / 2.0f), kCreditLogo);
  PaintLogo(band, CreditLayout(text, W / 2.0f + float(kLineRight - box.x1)), kCreditLogo);
  for (int y = 2; y < kLineHeight - 2; ++y)
    for (int x = 0; x < W; ++x) image.At(x, top + y) = band.At(x, y);
  for (int y : {0, 1, kLineHeight - 2, kLineHeight - 1})
    for (int x = 0; x < W; ++x) image.At(x, top + y) = BandColour(y);
}

// Neighbouring frames overlap by a few columns in the credits picture (frame
// 4's last five columns are frame 6's first five, and so on), so every wheel
// is drawn round the same point of its frame, clear of those columns and of
// the frame's top and bottom rows; the lit edge sits a pixel up and left.
constexpr float kWheelCentreX = 15, kWheelCentreY = 11;
constexpr float kKnobAt = 7.5f, kKnobRadius = 1.3f;
constexpr float kRimOuter = 6.2f, kRimInner = 4.9f, kHubRadius = 1.6f;
constexpr int kSpokes = 8;

// A ship's wheel: eight spokes through a rim, each ending in a turned
// handle, round a brass hub, turned by angle.
void PaintWheel(RgbImage& image, const Rect& frame, float angle) {
  for (int y = frame.y0; y < frame.y1; ++y)
    for (int x = frame.x0; x < frame.x1; ++x)
      image.At(x, y) = BandColour(y - frame.y0 + kWheelRowInBand);
  const float cx = float(frame.x0) + kWheelCentreX, cy = float(frame.y0) + kWheelCentreY;
  Shape spokes, knobs;
  for (int k = 0; k < kSpokes; ++k) {
    const float a = angle + float(k) * kTau / kSpokes;
    const Point end = {cx + std::cos(a) * kKnobAt, cy + std::sin(a) * kKnobAt};
    spokes.push_back(Stroke({{cx, cy}, end}, 1.1f));
    knobs.push_back(Ellipse(end.x, end.y, kKnobRadius, kKnobRadius));
  }
  const Mask spokeMask = FillShape(W, H, spokes);
  Mask ring = FillShape(W, H, knobs);
  const Mask outer = FillShape(W, H, {Ellipse(cx, cy, kRimOuter, kRimOuter)});
  const Mask inner = FillShape(W, H, {Ellipse(cx, cy, kRimInner, kRimInner)});
  for (size_t i = 0; i < ring.cover.size(); ++i)
    ring.cover[i] = std::max(ring.cover[i], outer.cover[i] - inner.cover[i]);
  // A dark shadow a pixel down and right, then the spokes in brown wood
  // and the rim and handles in lit, polished wood over them.
  Paint(image, spokeMask, Hex(0x140802), 1.0f);
  Paint(image, ring, Hex(0x140802), 1.0f);
  Paint(image, ShiftMask(spokeMask, -1, -1), Hex(0x9a6028), 0.95f);
  Paint(image, ShiftMask(ring, -1, -1), Hex(0xe8ac50), 1.0f);
  Paint(image, FillShape(W, H, {Ellipse(cx - 1, cy - 1, kHubRadius, kHubRadius)}), Hex(0xffe090));
}

RgbImage CreditsPicture() {
  RgbImage image = MakeRgbImage(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) image.At(x, y) = BandColour(kWheelRowInBand + 10);
  for (int line = 0; line < 4; ++line) PaintCreditLine(image, kLineTops[line], kCreditLines[line]);
  // One loop of the ten frames turns the wheel by two spokes, so the last
  // frame leads into the first and every step moves a handle a pixel.
  for (int f = 0; f < 10; ++f) PaintWheel(image, kWheelFrames[f], float(f) * kTau / 40);
  return image;
}

// The scene's first frames clamp the left of the turn's seam to the line's
// first byte: that byte is the ramp's foot, the darkest navy, so the
// half-drawn opening reads as shadow that the vortex flows out of.

Picture SkyPicture(const Palette& palette) {
  Picture sky = MakePicture(kSkyWidth, kSkyHeight);
  sky.palette = palette;
  for (size_t i = 0; i < sky.pixels.size(); ++i) {
    const double phase = std::fmod(double(i), kSkyCycleBytes) / kSkyCycleBytes;
    const double height = 0.5 - 0.5 * std::cos(kTau * phase);
    sky.pixels[i] = uint8_t(kCycleFirst + std::lround(height * (kCycleLength - 1)));
  }
  return sky;
}

}  // namespace

std::vector<ArtFile> DrawCredits() {
  Palette palette{};
  for (int k = 0; k < kCycleLength; ++k)
    SetEntry(palette, kCycleFirst + k, VortexColour(float(k) / float(kCycleLength - 1)));
  const RgbImage credits = CreditsPicture();
  Picture picture =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&credits}).front();
  return {{"credsky.pcx", SkyPicture(picture.palette)}, {"credz2.pcx", picture}};
}

}  // namespace artgen
