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
            {0.75f, Hex(0x4c2c6e)},
            {0.9f, Hex(0x5e2c58)},
            {1, Hex(0x663048)}});
  return image;
}

// A lattice of soft, wide lines over the backdrop, so the bowl's curve
// reads as it bends them: meridians down the picture and parallels across
// it. They only lift the backdrop a little, since every line sweeps past
// the screen with the sway and a sharp or bright one would flicker.
void Lattice(RgbImage& image) {
  constexpr float kMeridians = 28, kParallels = 32, kWidthOfLine = 4.5f, kLift = 0.14f;
  auto line = [&](float v, float step) {
    const float d = std::abs(v - step * std::round(v / step)) / kWidthOfLine;
    return std::exp(-d * d);
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float across = line(float(x) - (kWidth - 1) / 2.0f, kMeridians);
      const float down = line(float(y), kParallels);
      const float lift = 1 + kLift * std::max(across, down);
      image.At(x, y) = Scale(image.At(x, y), lift);
    }
}

// Light wells up from the middle of the bowl, behind the names, and its
// sides fall into shade. The sides are where the bowl crowds the picture
// and sweeps it fastest, so the shade also keeps the ends of the longer
// names from flickering there; the glow is wide and smooth, so the sway
// moves it without a flicker of its own.
void GlowInTheMiddle(RgbImage& image) {
  constexpr float kShade = 0.6f, kReach = 120, kGlow = 0.5f, kGlowReach = 64;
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
  look.shine = 0.6f;
  look.bevel = 3.5f;
  look.shadeLow = 0.75f;  // a gentle bevel: the lit edge no brighter than the face by much
  look.shadeHigh = 1.15f;
  look.sideNear = near;
  look.sideFar = far;
  look.depth = 3;
  look.outline = Hex(0x2a2250);
  look.outlineWidth = 1.5f;
  look.shadow = Hex(0x0c0a20);
  look.shadowOpacity = 0.2f;
  look.shadowOffset = {1, 1};
  look.shadowBlur = 3;
  look.glow = glow;
  look.glowRadius = 9;
  return look;
}

// Gold and sea-glass names in turn, so neighbours stay apart on the bowl;
// each fill turns in hue from top to baseline more than it darkens.
const LogoLook& Look(int i) {
  static const LogoLook kGold =
      NameLook({{0, Hex(0xb48a36)}, {0.5f, Hex(0xb47026)}, {1, Hex(0xae5820)}}, Hex(0xfff0c0),
               Hex(0xa86c3c), Hex(0x7a4a6c), Hex(0x40240c));
  static const LogoLook kGlass =
      NameLook({{0, Hex(0x4aa070)}, {0.5f, Hex(0x34947a)}, {1, Hex(0x2a8686)}}, Hex(0xe0fff4),
               Hex(0x428498), Hex(0x3c5080), Hex(0x0c3830));
  return i % 2 == 0 ? kGold : kGlass;
}

// A line no wider than the bowl keeps in view, its size cut down to fit.
void Line(RgbImage& image, const char* text, float size, float baseline, const LogoLook& look,
          float slant = 0.1f) {
  LetterLayout layout;
  layout.face = Typeface::kSansCondensedBold;
  layout.size = size;
  layout.text = text;
  layout.cx = kWidth / 2.0f;
  layout.baseline = baseline;
  layout.weight = 0.03f;
  layout.slant = slant;
  layout.initialScale = 1.15f;
  layout.tracking = 1;
  // Tracking and outline do not shrink with the letters, so fit twice.
  for (int fit = 0; fit < 2; ++fit) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, layout, look);
    const float wide = float(box.x1 - box.x0);
    if (wide > kMaxWidth) layout.size *= kMaxWidth / wide;
  }
  PaintLogo(image, layout, look);
}

void Lettering(RgbImage& image) {
  Line(image, "GREETINGS", 38, 104, Look(0));
  Line(image, "FLY OUT TO", 18, 128, Look(1));
  for (int i = 0; i < int(std::size(kCrews)); ++i)
    Line(image, kCrews[i], kNameSize, kFirstName + kNameStep * float(i), Look(i));
  const float last = kFirstName + kNameStep * float(std::size(kCrews) - 1);
  Line(image, "AND ALL AT SEA", 28, last + 56, Look(int(std::size(kCrews))));
  Line(image, "LOVE FROM KELP", 18, last + 88, Look(int(std::size(kCrews)) + 1));
}

// The bowl magnifies each texel to a few pixels, so error diffusion would
// show as ragged rows across the faces: every pixel takes its nearest
// colour, and the palette is chosen for this picture alone so the faces'
// gradients and the backdrop get entries enough not to band.
Picture Reduced(const RgbImage& image) {
  Palette palette{};
  QuantizeInto(palette, 1, 255, {&image});
  return Reduce(image, palette, 1, 255, 0);
}

}  // namespace

std::vector<ArtFile> DrawGreetings() {
  RgbImage image = Backdrop();
  Lattice(image);
  GlowInTheMiddle(image);
  Lettering(image);
  return {{"greet256.pcx", Reduced(image)}};
}

}  // namespace artgen
