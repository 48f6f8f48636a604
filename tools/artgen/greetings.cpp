// The greetings that scroll up the inside of the bowl: 256 columns, 1280
// rows. At scroll row t the bowl shows picture rows t + 39 (top of the
// frame) to t + 205 (bottom), row t + 128 in the middle, and t runs from 0
// to 950: so the heading sits in the first view, the crews follow one every
// second from there, and the farewell reaches mid-bowl as the scroll ends.
// The bowl bends the sides out of the frame, so the names keep to the
// middle 176 columns.
//
// The bowl sways and scrolls all the while, so every letter sweeps past a
// small patch of the screen several times a second. The names are therefore
// drawn in mid-bright amber and sea-glass on a deep, smooth backdrop: hue,
// the thin outline and the bevel carry them, and no stroke is bright enough
// against what surrounds it to make the patches it crosses flicker.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/quantize.h"

namespace artgen {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 1280;
constexpr float kFirstName = 166;  // baselines: the heading above, the names from here
constexpr float kNameStep = 34;
constexpr float kNameSize = 26;
constexpr float kMaxWidth = 176;

const char* const kCrews[] = {
    "SQUID ROW",     "BILGE RATS",    "KRILL ZONE",  "SALT & PIXEL", "DEAD RECKONING",
    "KEEL HAULERS",  "THE BARNACLES", "HARDTACK",    "CROW'S NEST",  "FOGHORN",
    "DOLDRUMS",      "BOSUN'S CALL",  "SEAFOAM",     "MARLINSPIKE",  "JOLLY ROPERS",
    "SEVEN KNOTS",   "TIDEWATER",     "SCURVY DOGS", "SEXTANT",      "LOW TIDE",
    "GALLEY SLAVES", "SPINNAKER",     "MIZZEN",      "BOWSPRIT",     "PLANK WALKERS",
    "DRIFTWOOD",
};

// The finale's sky, as the closing card paints it: night navy where the
// scroll starts, through dusk violet to a dawn rose where it ends. It is lit
// rather than dark, so the bowl glows, yet stays well below the names; the
// steps are gentle enough that the scroll never shows a band sweeping by.
RgbImage Backdrop() {
  RgbImage image = MakeRgbImage(kWidth, kHeight);
  FillRows(image, 0, kHeight,
           {{0, Hex(0x18306a)},
            {0.3f, Hex(0x1c3272)},
            {0.55f, Hex(0x32307a)},
            {0.75f, Hex(0x462c6a)},
            {0.9f, Hex(0x56304e)},
            {1, Hex(0x5c3840)}});
  return image;
}

// Soft, wide rings across the picture, so the bowl's curve reads as it
// bends them. They run across only: the sway sweeps the picture sideways,
// and lines down it would flicker past the screen; these pass a point only
// as the scroll carries them, about once a second.
void Rings(RgbImage& image) {
  constexpr float kSpacing = 32, kWidthOfLine = 4.5f, kLift = 0.16f;
  for (int y = 0; y < kHeight; ++y) {
    const float v = float(y);
    const float d = std::abs(v - kSpacing * std::round(v / kSpacing)) / kWidthOfLine;
    const float lift = 1 + kLift * std::exp(-d * d);
    for (int x = 0; x < kWidth; ++x) image.At(x, y) = Scale(image.At(x, y), lift);
  }
}

// Light wells up from the middle of the bowl, behind the names, and its
// sides fall into shade. The sides are where the bowl crowds the picture
// and sweeps it fastest, so the shade also keeps the ends of the longer
// names from flickering there; the glow is wide and smooth, so the sway
// moves it without a flicker of its own.
void GlowInTheMiddle(RgbImage& image) {
  constexpr float kShade = 0.5f, kReach = 120, kGlow = 0.25f, kGlowReach = 96;
  const Rgb warm = Hex(0xff9a70);
  for (int x = 0; x < kWidth; ++x) {
    const float from = std::abs(float(x) - (kWidth - 1) / 2.0f);
    const float d = std::min(from / kReach, 1.0f);
    const float light = 1 - kShade * d * d;
    const float g = from / kGlowReach;
    const float glow = kGlow * std::exp(-g * g);
    for (int y = 0; y < kHeight; ++y) {
      Rgb& p = image.At(x, y);
      p = Mix(Scale(p, light), warm, glow * 0.35f);
      p = Scale(p, 1 + glow);
    }
  }
}

// Dawn breaks behind the farewell: a warm light round the rows that reach
// the middle of the bowl as the scroll ends, so the show's last effect
// closes on a sunrise before the closing card's sunset.
void Sunrise(RgbImage& image) {
  constexpr float kCentreRow = 1160, kReachAcross = 85, kReachDown = 60, kStrength = 0.45f;
  const Rgb dawn = Hex(0xc07050);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float dx = (float(x) - (kWidth - 1) / 2.0f) / kReachAcross;
      const float dy = (float(y) - kCentreRow) / kReachDown;
      const float light = kStrength * std::exp(-(dx * dx + dy * dy));
      image.At(x, y) = Mix(image.At(x, y), dawn, light);
    }
}

// Wide, rounded bevels and a soft outline that is dark only beside the
// face: the bowl magnifies every texel, so fine edges would step, and the
// whole of a letter (face, sides, outline) stays near enough to the lit
// backdrop in brightness that the sway sweeping it by does not flicker.
// A halo of the name's own light spreads into the backdrop round it.
LogoLook NameLook(const Gradient& fill, Rgb highlight, Rgb near, Rgb far, Rgb glow) {
  LogoLook look;
  look.fill = fill;
  look.reflection = 0.2f;
  look.highlight = highlight;
  look.shine = 0.45f;
  look.bevel = 3.5f;
  look.shadeLow = 0.75f;  // a gentle bevel: the lit edge no brighter than the face by much
  look.shadeHigh = 1.1f;
  look.sideNear = near;
  look.sideFar = far;
  look.depth = 2.5f;
  look.outline = Hex(0x342c60);
  look.outlineWidth = 1.5f;
  look.shadow = Hex(0x0c0a20);
  look.shadowOpacity = 0.3f;
  look.shadowOffset = {0, 1};
  look.shadowBlur = 3;
  look.glow = glow;
  look.glowRadius = 9;
  return look;
}

// Gold and sea-glass names in turn, so neighbours stay apart on the bowl;
// each fill turns in hue from top to baseline more than it darkens.
const LogoLook& Look(int i) {
  static const LogoLook kGold =
      NameLook({{0, Hex(0xc89a3c)}, {0.45f, Hex(0xca7b23)}, {1, Hex(0xb9541a)}}, Hex(0xfff0c0),
               Hex(0xa86c3c), Hex(0x7a4a6c), Hex(0x40240c));
  static const LogoLook kGlass =
      NameLook({{0, Hex(0x58b97d)}, {0.45f, Hex(0x33a588)}, {1, Hex(0x218896)}}, Hex(0xe0fff4),
               Hex(0x428498), Hex(0x3c5080), Hex(0x0c3830));
  return i % 2 == 0 ? kGold : kGlass;
}

// One line of lettering: its text, size before fitting, baseline and
// place in the turn of looks.
struct LineSpec {
  const char* text;
  float size, baseline;
  int look;
};

std::vector<LineSpec> LineSpecs() {
  std::vector<LineSpec> lines = {{"GREETINGS", 38, 104, 0}, {"FLY OUT TO", 18, 128, 1}};
  const int crews = int(std::size(kCrews));
  for (int i = 0; i < crews; ++i)
    lines.push_back({kCrews[i], kNameSize, kFirstName + kNameStep * float(i), i});
  const float last = kFirstName + kNameStep * float(crews - 1);
  lines.push_back({"AND ALL AT SEA", 28, last + 56, crews});
  lines.push_back({"LOVE FROM KELP", 18, last + 88, crews + 1});
  return lines;
}

// A line no wider than the bowl keeps in view, its size cut down to fit.
LetterLayout Fitted(const LineSpec& line) {
  LetterLayout layout;
  layout.face = Typeface::kSansCondensedBold;
  layout.size = line.size;
  layout.text = line.text;
  layout.cx = kWidth / 2.0f;
  layout.baseline = line.baseline;
  layout.weight = 0.03f;
  layout.slant = 0.1f;
  layout.initialScale = 1.15f;
  layout.tracking = 1;
  // Tracking and outline do not shrink with the letters, so fit twice.
  for (int fit = 0; fit < 2; ++fit) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, layout, Look(line.look));
    const float wide = float(box.x1 - box.x0);
    if (wide > kMaxWidth) layout.size *= kMaxWidth / wide;
  }
  return layout;
}

void Lettering(RgbImage& image) {
  for (const LineSpec& line : LineSpecs()) PaintLogo(image, Fitted(line), Look(line.look));
}

// The bowl magnifies each texel to a few pixels, so error diffusion would
// show as ragged rows across the faces: every pixel takes its nearest
// colour. The backdrop is a smooth field across and down the picture that
// the bowl spreads wide, so it gets most of the palette to itself and its
// contours stay fine; its dark sides, which the bowl stretches most, count
// twice in the choice so that they do not shift in hue from row to row.
// The names take the rest.
Picture Reduced(const RgbImage& backdrop, const RgbImage& image) {
  constexpr int kBackdropEntries = 175, kSide = 56;
  RgbImage sides = MakeRgbImage(2 * kSide, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kSide; ++x) {
      sides.At(x, y) = backdrop.At(x, y);
      sides.At(kSide + x, y) = backdrop.At(kWidth - kSide + x, y);
    }
  Palette palette{};
  QuantizeInto(palette, 1, kBackdropEntries, {&backdrop, &sides});
  QuantizeInto(palette, 1 + kBackdropEntries, 255 - kBackdropEntries, {&image});
  return Reduce(image, palette, 1, 255, 0);
}

}  // namespace

std::vector<ArtFile> DrawGreetings() {
  RgbImage image = Backdrop();
  Rings(image);
  GlowInTheMiddle(image);
  Sunrise(image);
  const RgbImage backdrop = image;
  Lettering(image);
  return {{"greet256.pcx", Reduced(backdrop, image)}};
}

std::vector<GreetingsLine> GreetingsLines() {
  std::vector<GreetingsLine> lines;
  for (const LineSpec& line : LineSpecs()) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, Fitted(line), Look(line.look));
    lines.push_back({line.text, line.look % 2 == 0, box.x0, box.y0, box.x1, box.y1});
  }
  return lines;
}

}  // namespace artgen
