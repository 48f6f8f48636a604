// The greetings that scroll up the inside of the bowl: 256 columns, 1280
// rows, of which the scene shows rows 0 to about 1200. The bowl magnifies
// the middle of the picture and bends its sides out of the frame, so the
// lines are short and kept to the middle 150 columns; condensed capitals
// with a dark rim stay readable where the bowl curves them.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 1280;
constexpr float kFirstLine = 170;  // the opening rows show while the bowl comes into view
constexpr float kLineStep = 50;    // the last line reaches mid-bowl as the scroll ends
constexpr float kLetterSize = 34;
constexpr float kMaxTextWidth = 150;

const char* const kLines[] = {
    "GREETINGS", "",        "TO ALL", "SAILORS",   "",     "LIGHTHOUSE", "KEEPERS",
    "",          "HARBOUR", "PILOTS", "",          "BOAT", "BUILDERS",   "",
    "NET",       "MENDERS", "",       "THE GULLS", "",     "AND ALL",    "AT SEA",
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

void Lettering(RgbImage& image) {
  const TitleLook look{{{0, Hex(0xfff6d0)}, {0.6f, Hex(0xf4c050)}, {1, Hex(0xc07020)}},
                       Hex(0x020610),
                       2,
                       Hex(0x000000),
                       0.7f};
  float baseline = kFirstLine;
  for (const char* line : kLines) {
    baseline += kLineStep * (line[0] ? 1.0f : 0.5f);
    if (!line[0]) continue;
    const float wide = MeasureText(Typeface::kSansCondensedBold, kLetterSize, line);
    const float size = kLetterSize * std::min(1.0f, kMaxTextWidth / wide);
    const Mask letters = RenderCentredText(kWidth, kHeight, Typeface::kSansCondensedBold, size,
                                           line, kWidth / 2.0f, baseline);
    PaintTitle(image, letters, baseline - size * 0.73f, baseline, look);
  }
}

}  // namespace

std::vector<ArtFile> DrawGreetings() {
  RgbImage image = Backdrop();
  Lettering(image);
  return {{"greet256.pcx", QuantisePainting(image)}};
}

}  // namespace artgen
