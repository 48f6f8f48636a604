// The credits over the colour vortex. The sky picture is read only as one
// line of bytes, each pixel of the vortex taking the byte at its angle plus
// radius plus a running offset that grows by 20 a frame. The angle term
// spans one turn in 627 bytes, and the line repeats 32 times a turn, so it
// closes on itself at the turn's seam above the centre and draws 32 bright
// arms with dark troughs between them, winding into the centre below the
// band and sinking into the two eyes that the radius makes above it. A
// frame moves the line by 20 bytes, a little more than one repeat of 19.6,
// so every arm creeps two fifths of a byte inwards a frame and a pixel
// passes dark to light and back once in 48 frames: well under the three
// flashes a second, while every quarter of the screen holds many arms and
// keeps one mean brightness. The line starts in shadow and the arms wake
// over its first three turns, so the vortex fades up out of the dark during
// the first credit rather than opening as a block against the seam. Each
// credit line brings a tint of its own (violet, blue, plum, violet), which
// sweeps in round the centre as the line appears. The credits picture holds four band-wide credit
// lines, lettered as gold logos, and ten frames of a turning ship's wheel, at the places the scene
// cuts them from.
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
// The cycle holds one ramp of kHeights entries for each tint.
constexpr int kTints = 3, kHeights = 42;
constexpr int kCycleFirst = 1, kCycleLength = kTints * kHeights;
constexpr double kTurnBytes = 627.0;  // the angle term's turn
constexpr int kArmsPerTurn = 32;
// The arms wake from the line's start over three turns, so that the seam
// above the centre, where the line meets itself a turn apart, shows them a
// third brighter on its right than on its left while they wake, and not
// lit against dark.
constexpr double kWakeBytes = 3 * kTurnBytes;
constexpr int kPaintingFirst = kCycleFirst + kCycleLength;
constexpr float kTau = 6.28318531f;

// The ramps from the troughs to the arms' crests, one tint for each credit
// line: violet with pink crests, deep blue with ice-blue crests, plum with
// rose crests. An arm climbs a ramp in ten bytes: its foot stays dark for
// the first quarter, so the troughs read as gaps, and the rest climbs in
// nearly even steps. The tints share the foot, and every tint takes the
// violet's luminance at each height, so a change of tint changes no
// brightness.
const Gradient kVortexRamps[kTints] = {{{0, Hex(0x03041a)},
                                        {0.25f, Hex(0x0c0e3a)},
                                        {0.45f, Hex(0x261a74)},
                                        {0.65f, Hex(0x5e26a6)},
                                        {0.82f, Hex(0x9e34b6)},
                                        {1, Hex(0xd07ef0)}},
                                       {{0, Hex(0x03041a)},
                                        {0.25f, Hex(0x081440)},
                                        {0.45f, Hex(0x142c80)},
                                        {0.65f, Hex(0x2a4cb8)},
                                        {0.82f, Hex(0x5a7ad8)},
                                        {1, Hex(0xa8c0ff)}},
                                       {{0, Hex(0x03041a)},
                                        {0.25f, Hex(0x1a0a3a)},
                                        {0.45f, Hex(0x42146e)},
                                        {0.65f, Hex(0x8a1e96)},
                                        {0.82f, Hex(0xc83098)},
                                        {1, Hex(0xff62ac)}}};

Rgb VortexColour(int tint, float height) {
  return WithLuminance(SampleGradient(kVortexRamps[tint], height),
                       RelativeLuminance(SampleGradient(kVortexRamps[0], height)));
}

// The tint of each credit line. A frame reads the line from 212 bytes
// before its offset to 569 after it, so a tint that starts at the offset of
// its credit's first frame plus 569 sweeps in round the centre over the 39
// frames after the credit appears. It starts at the first byte of an arm,
// where the line is at its darkest, so the change hides in a trough.
constexpr int kTintOfLine[] = {0, 1, 2, 0};
constexpr int kLineFirstOffsets[] = {0, 2000, 4020, 6040};
constexpr int kLastByteAfterOffset = 569;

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

// The height of byte i: a straight climb and fall per arm, faded in from
// nothing while the arms wake. The scene clamps the bytes before the line
// to its first, which is shadow like the rest of the opening.
double SkyHeight(size_t i) {
  const double arm = std::fmod(double(i) * kArmsPerTurn, kTurnBytes) / kTurnBytes;
  const double wake = std::min(double(i) / kWakeBytes, 1.0);
  return (1 - std::abs(2 * arm - 1)) * wake;
}

// The first byte at or after from where an arm starts.
size_t ArmStartFrom(size_t from) {
  size_t i = from;
  while (std::fmod(double(i) * kArmsPerTurn, kTurnBytes) >= kArmsPerTurn) ++i;
  return i;
}

int SkyTint(size_t i) {
  int line = 0;
  for (int k = 1; k < 4; ++k)
    if (i >= ArmStartFrom(size_t(kLineFirstOffsets[k] + kLastByteAfterOffset))) line = k;
  return kTintOfLine[line];
}

Picture SkyPicture(const Palette& palette) {
  Picture sky = MakePicture(kSkyWidth, kSkyHeight);
  sky.palette = palette;
  for (size_t i = 0; i < sky.pixels.size(); ++i)
    sky.pixels[i] =
        uint8_t(kCycleFirst + SkyTint(i) * kHeights + std::lround(SkyHeight(i) * (kHeights - 1)));
  return sky;
}

}  // namespace

std::vector<ArtFile> DrawCredits() {
  Palette palette{};
  for (int tint = 0; tint < kTints; ++tint)
    for (int k = 0; k < kHeights; ++k)
      SetEntry(palette, kCycleFirst + tint * kHeights + k,
               VortexColour(tint, float(k) / float(kHeights - 1)));
  const RgbImage credits = CreditsPicture();
  Picture picture =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&credits}).front();
  return {{"credsky.pcx", SkyPicture(picture.palette)}, {"credz2.pcx", picture}};
}

}  // namespace artgen
