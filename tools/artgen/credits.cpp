// The credits over the colour vortex. The sky picture is read only as one
// line of bytes, each pixel of the vortex taking the byte at its angle plus
// radius plus a running offset that grows by 20 a frame. The angle term
// spans one turn in 627 bytes, so the line is a colour cycle of half that:
// two arms meet themselves where the turn closes above the centre, and a
// pixel moves 20 / 313.5 of the cycle a frame, about four and a half cycles
// a second, slow enough to read as flowing rather than strobing. The cycle
// runs through a run of the credits palette one entry at a time. The
// credits picture holds four band-wide credit lines and ten frames of a
// turning ship's wheel, at the places the scene cuts them from.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr int kSkyWidth = 640, kSkyHeight = 400;
constexpr int kCycleFirst = 1, kCycleLength = 128;
// Bytes of the sky line per colour cycle: half the angle term's turn.
constexpr double kSkyCycleBytes = 627.0 / 2;
constexpr int kPaintingFirst = kCycleFirst + kCycleLength;
constexpr float kTau = 6.28318531f;

// Dusk colours round a circle: the last stop is the first again.
const Gradient kVortexCycle = {
    {0, Hex(0x0a1040)},     {0.18f, Hex(0x3a1a6a)}, {0.36f, Hex(0xa02a6a)}, {0.52f, Hex(0xf07a3a)},
    {0.64f, Hex(0xffd070)}, {0.78f, Hex(0x3aa0a0)}, {0.9f, Hex(0x104a7a)},  {1, Hex(0x0a1040)}};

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

const char* const kCreditLines[] = {"CODE  -  THE SHIPWRIGHT", "PICTURES  -  THE SAILMAKER",
                                    "MUSIC  -  THE SHANTYMAN", "SET SAIL BY THE WHOLE CREW"};

// The band: dark glass with a thin gold edge at the top and the bottom.
Rgb BandColour(int row) {
  if (row == 0 || row == kLineHeight - 1) return Hex(0xc89a40);
  if (row == 1 || row == kLineHeight - 2) return Hex(0x5a3a18);
  const float t = float(row) / float(kLineHeight - 1);
  return SampleGradient({{0, Hex(0x16183a)}, {0.5f, Hex(0x060818)}, {1, Hex(0x16183a)}}, t);
}

void PaintCreditLine(RgbImage& image, int top, const char* text) {
  for (int y = 0; y < kLineHeight; ++y)
    for (int x = 0; x < W; ++x) image.At(x, top + y) = BandColour(y);
  const float baseline = float(top) + 24;
  const Mask letters = RenderCentredText(W, H, Typeface::kSerifBold, 19, text, 220, baseline);
  PaintTitle(image, letters, baseline - 14, baseline,
             {{{0, Hex(0xfff4d0)}, {1, Hex(0xe8a040)}}, Hex(0x000000), 1, Hex(0x000000), 0.5f});
}

// Neighbouring frames overlap by a few columns in the credits picture (frame
// 4's last five columns are frame 6's first five, and so on), so every wheel
// is drawn round the same point of its frame, clear of those columns, and
// small enough that its handles stay inside the frame's 22 rows.
constexpr float kWheelCentreX = 14.5f, kWheelCentreY = 10.5f;
constexpr float kHandleReach = 7.2f, kRimOuter = 5.1f, kRimInner = 3.9f;

// A ship's wheel with eight spokes, turned by angle; one loop of the ten
// frames turns it by one spoke, so the last frame leads into the first.
void PaintWheel(RgbImage& image, const Rect& frame, float angle) {
  for (int y = frame.y0; y < frame.y1; ++y)
    for (int x = frame.x0; x < frame.x1; ++x)
      image.At(x, y) = BandColour(y - frame.y0 + kWheelRowInBand);
  const float cx = float(frame.x0) + kWheelCentreX, cy = float(frame.y0) + kWheelCentreY;
  Shape spokes;
  for (int k = 0; k < 8; ++k) {
    const float a = angle + float(k) * kTau / 8;
    spokes.push_back(Stroke(
        {{cx, cy}, {cx + std::cos(a) * kHandleReach, cy + std::sin(a) * kHandleReach}}, 1.4f));
  }
  Mask wheel = FillShape(W, H, spokes);
  const Mask outer = FillShape(W, H, {Ellipse(cx, cy, kRimOuter, kRimOuter)});
  const Mask inner = FillShape(W, H, {Ellipse(cx, cy, kRimInner, kRimInner)});
  for (size_t i = 0; i < wheel.cover.size(); ++i)
    wheel.cover[i] = std::max(wheel.cover[i], outer.cover[i] - inner.cover[i]);
  Paint(image, wheel, Hex(0x1a0c04), 1.0f);
  Paint(image, ShiftMask(wheel, -1, -1), Hex(0xc88a48), 0.9f);
  Paint(image, FillShape(W, H, {Ellipse(cx - 0.5f, cy - 0.5f, 1.8f, 1.8f)}), Hex(0xf0c070));
}

RgbImage CreditsPicture() {
  RgbImage image = MakeRgbImage(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) image.At(x, y) = BandColour(kWheelRowInBand + 10);
  for (int line = 0; line < 4; ++line) PaintCreditLine(image, kLineTops[line], kCreditLines[line]);
  for (int f = 0; f < 10; ++f) PaintWheel(image, kWheelFrames[f], float(f) * kTau / 80);
  return image;
}

Picture SkyPicture(const Palette& palette) {
  Picture sky = MakePicture(kSkyWidth, kSkyHeight);
  sky.palette = palette;
  for (size_t i = 0; i < sky.pixels.size(); ++i)
    sky.pixels[i] = uint8_t(
        kCycleFirst + int(std::fmod(double(i), kSkyCycleBytes) / kSkyCycleBytes * kCycleLength));
  return sky;
}

}  // namespace

std::vector<ArtFile> DrawCredits() {
  Palette palette{};
  for (int k = 0; k < kCycleLength; ++k)
    SetEntry(palette, kCycleFirst + k,
             SampleGradient(kVortexCycle, float(k) / float(kCycleLength)));
  const RgbImage credits = CreditsPicture();
  Picture picture =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&credits}).front();
  return {{"credsky.pcx", SkyPicture(picture.palette)}, {"credz2.pcx", picture}};
}

}  // namespace artgen
