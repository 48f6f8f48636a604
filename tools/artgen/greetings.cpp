// The greetings that scroll up the inside of the bowl: 256 columns, 1280
// rows. At scroll row t the bowl shows picture rows t + 39 (top of the
// frame) to t + 205 (bottom), row t + 128 in the middle, and t runs from 0
// to 950: so the heading sits in the first view, the crews follow one every
// second from there, and the farewell reaches mid-bowl as the scroll ends.
// The bowl bends the sides out of the frame, so the names keep to the
// middle 176 columns.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/scenery.h"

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

RgbImage Backdrop() {
  RgbImage image = MakeRgbImage(kWidth, kHeight);
  FillRows(image, 0, kHeight, {{0, Hex(0x04122a)}, {0.5f, Hex(0x0a2a4a)}, {1, Hex(0x04122a)}});
  // Caustic ripples of light, as on the floor of a shallow bay.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float n = FractalNoise(float(x) / 28.0f, float(y) / 28.0f, 1 << 16, 1 << 16, 3, 141);
      const float ridge = 1.0f - std::abs(n * 2 - 1);
      image.At(x, y) = Add(image.At(x, y), Scale(Hex(0x1a5a78), std::pow(ridge, 8.0f) * 0.45f));
    }
  return image;
}

LogoLook NameLook(const Gradient& fill, Rgb near, Rgb far) {
  LogoLook look;
  look.fill = fill;
  look.reflection = 0.3f;
  look.highlight = Hex(0xffffff);
  look.shine = 0.8f;
  look.bevel = 2.5f;
  look.sideNear = near;
  look.sideFar = far;
  look.depth = 3.5f;
  look.outline = Hex(0x02040a);
  look.outlineWidth = 1.5f;
  look.shadow = Hex(0x000000);
  look.shadowOpacity = 0.7f;
  look.shadowOffset = {3, 4};
  look.shadowBlur = 5;
  return look;
}

// Gold and sea-glass names in turn, so neighbours stay apart on the bowl.
const LogoLook& Look(int i) {
  static const LogoLook kGold = NameLook({{0, Hex(0xfff8d8)},
                                          {0.4f, Hex(0xffc850)},
                                          {0.52f, Hex(0xa85a14)},
                                          {0.62f, Hex(0xe09a30)},
                                          {1, Hex(0xfff0a0)}},
                                         Hex(0x8a4212), Hex(0x2a0e04));
  static const LogoLook kGlass = NameLook({{0, Hex(0xf4ffff)},
                                           {0.4f, Hex(0x8ae0e0)},
                                           {0.52f, Hex(0x146a78)},
                                           {0.62f, Hex(0x3aa0a8)},
                                           {1, Hex(0xd8fff4)}},
                                          Hex(0x1a5a64), Hex(0x041a20));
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

}  // namespace

std::vector<ArtFile> DrawGreetings() {
  RgbImage image = Backdrop();
  Lettering(image);
  return {{"greet256.pcx", QuantisePainting(image)}};
}

}  // namespace artgen
