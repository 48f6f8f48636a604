// The credits over the colour vortex. The sky picture is read only as one
// line of bytes, each pixel of the vortex taking the byte at its angle plus
// radius plus a running offset that grows by 20 a frame. The angle term
// spans one turn in 627 bytes, so the line is a colour cycle of 627 bytes
// that closes on itself where the turn does, above the centre. A feature of
// the cycle sits where angle plus radius is constant less the offset, so it
// turns and sinks into the centre as the offset grows. The cycle holds two
// arms, a rose one and an amber one, over indigo: each rises steeply where
// it leads and trails off behind, so the eye reads which way they turn. A
// pixel runs through the cycle a little over twice a second; every colour of
// it has nearly one luminance, so nowhere does the screen flash. The
// credits picture holds four band-wide credit lines and ten frames of a
// turning ship's wheel, at the places the scene cuts them from.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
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

// Luminance of the night between the arms and of an arm's head: their
// difference, 0.085, stays under the 0.10 that a flash needs.
constexpr float kDarkLight = 0.035f, kArmLight = 0.12f;

struct Arm {
  float start;     // cycle position where it begins to rise
  Rgb head, tail;  // colour at its brightest and where it fades out
};
// While the scene's first frames clamp the left of the turn's seam to the
// line's first byte, the right of the seam shows positions 0.76 to 1 of the
// cycle: plain night of the first byte's colour, after the amber arm has
// faded and before the rose one rises, so that the clamped block's edge
// barely shows.
constexpr float kArmRise = 0.1f, kArmTrail = 0.2f;
const Arm kArms[] = {{0.02f, Hex(0xff3a7a), Hex(0x7a2ab0)}, {0.47f, Hex(0xffa030), Hex(0xc03a6a)}};
// The night between the arms turns to violet and back between the rose and
// the amber arm.
const Gradient kNight = {
    {0, Hex(0x1c2470)}, {0.3f, Hex(0x2c1c6a)}, {0.55f, Hex(0x1c2470)}, {1, Hex(0x1c2470)}};
// A faint violet wisp in that stretch, a third as strong as an arm.
constexpr float kWispStrength = 0.35f;
const Arm kWisps[] = {{0.28f, Hex(0x9a5ae0), Hex(0x4a3aa0)}};

// An arm's strength at u = position after its start: a smooth steep rise,
// then a long smooth fall.
float ArmStrength(float u) {
  if (u < 0 || u >= kArmRise + kArmTrail) return 0;
  if (u < kArmRise) {
    const float v = u / kArmRise;
    return v * v * (3 - 2 * v);
  }
  const float v = (u - kArmRise) / kArmTrail;
  return std::pow(0.5f + 0.5f * std::cos(kTau / 2 * v), 1.4f);
}

// The night with the wisp and the arms laid over it in turn, each by its
// strength, so that the colours run on smoothly where they overlap.
Rgb VortexColour(float t) {
  Rgb colour = SampleGradient(kNight, t);
  float dark = 1;  // how much of the night shows through
  const auto add = [&](const Arm& arm, float scale) {
    const float u = t - arm.start - std::floor(t - arm.start);
    const float a = ArmStrength(u) * scale;
    const float along = u < kArmRise ? 0 : (u - kArmRise) / kArmTrail;
    colour = Mix(colour, Mix(arm.head, arm.tail, std::sqrt(along)), a / scale);
    dark *= 1 - a;
  };
  for (const Arm& wisp : kWisps) add(wisp, kWispStrength);
  for (const Arm& arm : kArms) add(arm, 1);
  return WithLuminance(colour, kDarkLight + (kArmLight - kDarkLight) * (1 - dark));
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
    SetEntry(palette, kCycleFirst + k, VortexColour((float(k) + 0.5f) / float(kCycleLength)));
  const RgbImage credits = CreditsPicture();
  Picture picture =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&credits}).front();
  return {{"credsky.pcx", SkyPicture(picture.palette)}, {"credz2.pcx", picture}};
}

}  // namespace artgen
