// The credits over the colour vortex: a maelstrom seen from above in a
// storm. The sky picture is read only as one line of bytes, each pixel of
// the vortex taking the byte at its angle plus radius plus a running offset
// that grows by 20 a frame. Above the centre the angle term jumps by a whole
// turn, 628 bytes on most rows, so the line repeats exactly 32 times in 628
// bytes and both sides of that seam read the same colour. A frame moves the
// line by 20 bytes, three eighths of a byte more than one repeat, so the
// swells creep inwards and round, drawn into the centre below the band and
// into the two eyes above it, and a pixel passes a crest once in 52 frames:
// well under three flashes a second, while every quarter of the screen holds
// many swells and keeps one mean brightness. Each swell is broad and soft,
// a slow rise and a shorter fall through one dark-to-light ramp of teal,
// with no thin crest line to alias where the swells crowd near the centre,
// and the storm builds through the scene, the calm swells of the first
// credit deepening until the last ones' crests reach the foam.
// The scene clamps every read before the line to its first byte, so its
// first frames show that byte over most of the left half: it is the storm's
// eye, the darkest colour, and the line's first stretch rises out of it into
// the swells, so the eye's edge follows the swirl and closes into the upper
// left eye in about a third of a second. The credits picture holds
// four band-wide credit lines, carved gold logos on a varnished nameboard,
// and ten frames of a turning ship's wheel, at the places the scene cuts
// them from.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr int kSkyWidth = 640, kSkyHeight = 400;
// The vortex's colours are one ramp of kShades entries from the eye's
// dark to the lit crest; a swell runs up and down part of it.
constexpr int kShades = 64;
constexpr int kCycleFirst = 1;
constexpr int kTurnBytes = 628;  // the angle term's jump at the seam
constexpr int kSwellsPerTurn = 32;
constexpr int kPaintingFirst = kCycleFirst + kShades;
constexpr float kTau = 6.28318531f;

// The storm sea of the whirl slide: the near-black of the eye, navy
// troughs, teal water and, at the top, the pale grey-green of foam, blue
// leading in the dark and green catching up in the light.
const Gradient kWater = {{0, Hex(0x030c18)},     {0.18f, Hex(0x061c2c)}, {0.4f, Hex(0x0b3850)},
                         {0.62f, Hex(0x166078)}, {0.8f, Hex(0x2a8494)},  {0.9f, Hex(0x54a0a8)},
                         {1, Hex(0x8cbebc)}};

// A swell by its phase: a rise over kRise of the swell and a fall over the
// rest, both half a cosine, so no byte steps far from its neighbour, with
// the crest broadened by kCrestBreadth so that it reads as a lit face, not
// a line. The storm builds along the line, so through the scene: the
// swells open calm, their troughs and crests at kCalm, and deepen evenly
// to kStorm by the line's end, where the crests reach the foam; over a
// turn they change by a fraction of a shade, so the seam stays closed.
struct SwellRange {
  float trough, crest;  // ramp positions
};
constexpr SwellRange kCalm = {0.3f, 0.8f}, kStorm = {0.17f, 1.0f};
constexpr float kCrestBreadth = 0.75f;
constexpr float kRise = 0.56f;
constexpr int kLineBytes = 8630;  // what the scene's 404 frames read
// The eye opens over the line's first kEyeBytes: the swells rise out of its
// dark as the line goes on, softly at both ends.
constexpr int kEyeBytes = 260;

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
constexpr int kLineMargin = 10;
constexpr float kLetterSize = 34, kBaseline = 27;

// The band is a ship's nameboard: varnished mahogany, its grain running
// along the board and wandering a little, rounded so the light catches its
// upper middle, with a gilt bead along the top and the bottom edge. The
// wheel's frames overlap in the credits picture two rows out of step, so
// round the wheel the grain fades into plain polished board, whose rows
// differ little from one to the next: a frame cut from elsewhere in the
// picture then shows the board exactly as it lies there.
constexpr float kPlainLeft = 432, kPlainRight = 476, kPlainFade = 36;
constexpr uint32_t kGrainSeed = 71;

Rgb BandColour(int x, int row) {
  if (row == 0 || row == kLineHeight - 1) return Hex(0xb88a3c);
  if (row == 1 || row == kLineHeight - 2) return Hex(0x2a1408);
  const float u = float(x) / 640.0f;
  const float off = std::max(kPlainLeft - float(x), float(x) - kPlainRight) / kPlainFade;
  const float grainShare = std::clamp(off, 0.0f, 1.0f);
  const float grain = float(row) + 3.0f * FractalNoise(u * 8, 0.5f, 8, 1, 3, kGrainSeed);
  const float streak = FractalNoise(u * 6, grain * 0.45f, 6, 15, 3, kGrainSeed + 1);
  const float ring = 0.5f + 0.5f * std::sin(grain * 1.3f + 4 * streak);
  const float t = float(row - 2) / float(kLineHeight - 5);
  const float light = 1.0f - 1.6f * (t - 0.35f) * (t - 0.35f);
  const float figure = 0.25f + (0.5f * ring * streak + 0.2f * ring - 0.2f) * grainShare + 0.1f;
  const Rgb wood = Mix(Hex(0x2c1208), Hex(0x6a2e12), figure);
  return Mix(Hex(0x0c0502), wood, std::clamp(light, 0.3f, 1.0f));
}

// Carved and gilded letters in the gold of the title slides, with a narrow
// bevel, a short extrusion into the board and a dark outline.
const LogoLook kCreditLogo = {{{0, Hex(0xfff8d8)},
                               {0.3f, Hex(0xffd872)},
                               {0.5f, Hex(0xc8801e)},
                               {0.54f, Hex(0x7a3c0c)},
                               {0.72f, Hex(0xe8a43c)},
                               {1, Hex(0xfff0a8)}},
                              0.35f,
                              Hex(0xffffff),
                              0.9f,
                              2.5f,
                              {-0.55f, -0.7f},
                              Hex(0x8a4a14),
                              Hex(0x2a1006),
                              2,
                              {0.45f, 0.9f},
                              Hex(0x0a0402),
                              1.5f,
                              Hex(0x000000),
                              0.7f,
                              {1.5f, 2},
                              2,
                              {},
                              0};

// The lettering of the title slides: a bold serif in broad capitals, set
// low enough to sit inside the board, leaning a little, every word's first
// letter larger.
LetterLayout CreditLayout(const char* text, float cx) {
  LetterLayout layout;
  layout.face = Typeface::kSerifBold;
  layout.size = kLetterSize;
  layout.text = text;
  layout.cx = cx;
  layout.baseline = kBaseline;
  layout.weight = 0.03f;
  layout.slant = 0.1f;
  layout.initialScale = 1.18f;
  layout.tracking = 3.5f;
  layout.stretch = 0.7f;
  return layout;
}

// A gilt anchor carved into the board's right end, past the wheel, with
// a rope run out to either side of it, so the board reads as one piece
// from end to end: ring, stock, shank and the two arms with their flukes.
constexpr float kAnchorX = 556, kRopeLeft = 486, kRopeRight = 628, kRopeRow = 15;

Shape AnchorShape() {
  const float cx = kAnchorX;
  Shape anchor = {Stroke({{cx, 7}, {cx, 26}}, 2.4f),
                  Stroke({{cx - 7, 9.5f}, {cx + 7, 9.5f}}, 2.2f)};
  const Outline ring = Ellipse(cx, 4.6f, 2.6f, 2.6f);
  std::vector<Point> arm;
  for (int k = 0; k <= 16; ++k) {
    const float a = kTau * (0.06f + 0.38f * float(k) / 16);
    arm.push_back({cx + 10 * std::cos(a), 16 + 10 * std::sin(a)});
  }
  anchor.push_back(ring);
  anchor.push_back(Stroke(arm, 2.2f));
  for (float side : {-1.0f, 1.0f}) {
    const Point tip = {cx + side * 10 * std::cos(kTau * 0.06f), 16 + 10 * std::sin(kTau * 0.06f)};
    anchor.push_back(Stroke({tip, {tip.x + side * 1.5f, tip.y - 5}}, 3.0f));
  }
  return anchor;
}

// The rope: a run of short strands laid at a slant, each a lay of the
// twist, broken where the anchor stands.
Shape RopeShape() {
  Shape rope;
  for (float x = kRopeLeft; x < kRopeRight; x += 3.2f) {
    if (std::abs(x - kAnchorX) < 13) continue;
    rope.push_back(Stroke({{x - 1.4f, kRopeRow + 2}, {x + 1.4f, kRopeRow - 2}}, 1.7f));
  }
  return rope;
}

// Gilt carving: a dark cut a pixel down and right, the gold over it, and
// a pale glint on the edges that face the light.
void PaintCarving(RgbImage& band, const Shape& shape) {
  const Mask mask = FillShape(W, kLineHeight, shape);
  Paint(band, ShiftMask(mask, 1, 1), Hex(0x120602), 0.9f);
  Paint(band, mask, Hex(0xd0922e), 1.0f);
  Mask glint = mask;
  const Mask below = ShiftMask(mask, 1, 1);
  for (size_t i = 0; i < glint.cover.size(); ++i)
    glint.cover[i] = std::max(0.0f, mask.cover[i] - below.cover[i]);
  Paint(band, glint, Hex(0xfff0a8), 0.9f);
}

// The rows of the board the letters' body may fill: the shadow reaches two
// rows above it and four below, so all of a line stays two rows inside the
// beads.
constexpr int kLetterTop = 5, kLetterBottom = 26;

// The logo's box on the board, measured on a taller canvas so that letters
// reaching past the board's edges are measured whole.
LogoBox MeasureOnBoard(LetterLayout layout) {
  layout.baseline += kLineHeight;
  LogoBox box = MeasureLogo(W, 3 * kLineHeight, layout, kCreditLogo);
  box.y0 -= kLineHeight, box.y1 -= kLineHeight;
  return box;
}

// Each line is drawn on a band of its own, so that nothing of its logo
// reaches the rows between the lines; its beads are drawn over the logo.
void PaintCreditLine(RgbImage& image, int top, const char* text) {
  RgbImage band = MakeRgbImage(W, kLineHeight);
  for (int y = 0; y < kLineHeight; ++y)
    for (int x = 0; x < W; ++x) band.At(x, y) = BandColour(x, y);
  // A long line is set smaller so that it keeps clear of the board's ends
  // and of the wheel, and every line so that its letters, bevel and outline
  // sit between kLetterTop and kLetterBottom, leaving its shadow clear of
  // the beads.
  LetterLayout layout = CreditLayout(text, W / 2.0f);
  LogoBox box = MeasureOnBoard(layout);
  const float room = float(kLineRight - 2 * kLineMargin);
  const float scale = std::min(room / float(box.x1 - box.x0),
                               float(kLetterBottom - kLetterTop) / float(box.y1 - box.y0));
  if (scale < 1) {
    layout.size *= scale;
    box = MeasureOnBoard(layout);
  }
  layout.cx += float(kLineRight) / 2 - float(box.x0 + box.x1) / 2;
  layout.baseline += float(kLetterTop + kLetterBottom) / 2 - float(box.y0 + box.y1) / 2;
  PaintLogo(band, layout, kCreditLogo);
  PaintCarving(band, RopeShape());
  PaintCarving(band, AnchorShape());
  for (int y = 0; y < kLineHeight; ++y)
    for (int x = 0; x < W; ++x)
      image.At(x, top + y) = (y < 1 || y >= kLineHeight - 1) ? BandColour(x, y) : band.At(x, y);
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
      image.At(x, y) =
          BandColour(int(kPlainLeft + kPlainRight) / 2, y - frame.y0 + kWheelRowInBand);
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
    for (int x = 0; x < W; ++x)
      image.At(x, y) = BandColour(int(kPlainLeft + kPlainRight) / 2, kWheelRowInBand + 10);
  for (int line = 0; line < 4; ++line) PaintCreditLine(image, kLineTops[line], kCreditLines[line]);
  // One loop of the ten frames turns the wheel by two spokes, so the last
  // frame leads into the first and every step moves a handle a pixel.
  for (int f = 0; f < 10; ++f) PaintWheel(image, kWheelFrames[f], float(f) * kTau / 40);
  return image;
}

float SwellShape(float phase) {
  const float shape = phase < kRise
                          ? 0.5f - 0.5f * std::cos(kTau / 2 * phase / kRise)
                          : 0.5f + 0.5f * std::cos(kTau / 2 * (phase - kRise) / (1 - kRise));
  return std::pow(shape, kCrestBreadth);
}

// Byte i's shade: its place in its swell, the line repeating
// kSwellsPerTurn times a turn, so that past the eye a byte and the byte a
// turn on differ only by the storm's slow build; in the eye, the swell
// dimmed towards the dark.
int SkyShade(size_t i) {
  const float phase = float(i * kSwellsPerTurn % kTurnBytes) / kTurnBytes;
  const float build = std::clamp(float(int(i) - kEyeBytes) / (kLineBytes - kEyeBytes), 0.0f, 1.0f);
  const float trough = kCalm.trough + (kStorm.trough - kCalm.trough) * build;
  const float crest = kCalm.crest + (kStorm.crest - kCalm.crest) * build;
  const float open = std::min(1.0f, float(i) / kEyeBytes);
  const float light =
      (trough + (crest - trough) * SwellShape(phase)) * open * open * (3 - 2 * open);
  return int(std::lround(light * (kShades - 1)));
}

Picture SkyPicture(const Palette& palette) {
  Picture sky = MakePicture(kSkyWidth, kSkyHeight);
  sky.palette = palette;
  for (size_t i = 0; i < sky.pixels.size(); ++i) sky.pixels[i] = uint8_t(kCycleFirst + SkyShade(i));
  return sky;
}

}  // namespace

std::vector<ArtFile> DrawCredits() {
  Palette palette{};
  FillRamp(palette, kCycleFirst, kCycleFirst + kShades - 1, kWater);
  const RgbImage credits = CreditsPicture();
  Picture picture =
      QuantisePaintings(palette, kPaintingFirst, 256 - kPaintingFirst, {&credits}).front();
  return {{"credsky.pcx", SkyPicture(picture.palette)}, {"credz2.pcx", picture}};
}

}  // namespace artgen
