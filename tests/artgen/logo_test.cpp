// The logo lettering: the shaped letters' geometry (arch, lean, initials,
// weight) measured on their coverage, and the painted logo's lighting,
// outline and bounds on a plain canvas.
#include "tools/artgen/logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using artgen::LetterLayout;
using artgen::LogoLook;
using artgen::Mask;
using artgen::Typeface;

// The layouts below are centred on this canvas, and its origin is the top left, so a smaller y is
// higher up.
constexpr int kW = 320, kH = 200;

// Gives every test the same plain line, so a test sets only the fields it examines. The default
// size of 80 is also the em that the weight case's expected value is worked from.
LetterLayout Bars(const char* text, float size = 80) {
  LetterLayout layout;
  layout.face = Typeface::kSansBold;
  layout.size = size;
  layout.text = text;
  layout.cx = kW / 2.0f;
  layout.baseline = 150;
  layout.tracking = 12;  // apart, so every letter is a column range of its own
  return layout;
}

// One letter of a line of bars: its top and bottom rows, its width half-way
// up, and the mean column of its top and bottom tenths.
struct Letter {
  // Starting values lie beyond any real row, so the first solid pixel replaces both. A letter with
  // no pixel above half coverage would keep them, and its height would be meaningless.
  int top = 1 << 20, bottom = -1;
  int x0 = 0, x1 = 0;
  float width = 0, topX = 0, bottomX = 0;
};

// Finds letters by scanning for runs of inked columns split by blank ones, then measures each run.
// Letters that touch or overlap in x come back as one, which is why the layouts are widely
// tracked.
std::vector<Letter> Letters(const Mask& m) {
  std::vector<Letter> letters;
  bool inside = false;
  // Runs one step past the last column, which counts as blank, so a letter touching the right edge
  // still gets its end. The x test inside the inner loop keeps that extra step from reading the
  // mask.
  for (int x = 0; x <= m.width; ++x) {
    bool inked = false;
    for (int y = 0; x < m.width && y < m.height && !inked; ++y) inked = m.At(x, y) > 0.02f;
    if (inked && !inside) letters.push_back({}), letters.back().x0 = x;
    // x1 is the first blank column, so a letter covers x0 up to but not including x1.
    if (!inked && inside) letters.back().x1 = x;
    inside = inked;
  }
  for (Letter& l : letters) {
    // Rows need more than half coverage, while columns above needed only a trace, so faint edge
    // pixels widen the search range without stretching the height. Unlike x1, bottom is the last
    // solid row itself.
    for (int y = 0; y < m.height; ++y)
      for (int x = l.x0; x < l.x1; ++x)
        if (m.At(x, y) > 0.5f) l.top = std::min(l.top, y), l.bottom = std::max(l.bottom, y);
    // Weights each column by its coverage, so soft edges count in part and results are finer than
    // a pixel. A row of 10 full and 2 half-covered pixels gives a width of 11.
    const auto meanX = [&](int y0, int y1, float* width) {
      float sum = 0, weight = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = l.x0; x < l.x1; ++x) sum += m.At(x, y) * float(x), weight += m.At(x, y);
      if (width) *width = weight / float(y1 - y0);
      return sum / std::max(weight, 1e-6f);
    };
    // At least one row, so a letter under ten rows high still yields a band to average.
    const int tenth = std::max((l.bottom - l.top) / 10, 1);
    l.topX = meanX(l.top, l.top + tenth, nullptr);
    l.bottomX = meanX(l.bottom - tenth, l.bottom, nullptr);
    const int middle = (l.top + l.bottom) / 2;
    meanX(middle, middle + 1, &l.width);
  }
  return letters;
}

// The shape function edits a copy of the plain layout, and measure receives the letters from both
// renderings. Both are bare function pointers, so the lambdas in the table cannot capture
// anything.
struct ShapeCase {
  const char* what;
  void (*shape)(LetterLayout&);
  const char* text;
  float (*measure)(const std::vector<Letter>& plain, const std::vector<Letter>& shaped);
  float expected, tolerance;
};

const ShapeCase kShapes[] = {
    {"an arch of 20 lifts the middle letter 20 above the ends",
     [](LetterLayout& l) { l.arch = 20; }, "IIIII",
     [](const std::vector<Letter>&, const std::vector<Letter>& s) {
       // Rows grow downward, so the raised middle letter has the smaller top and the ends are
       // subtracted from. The sag case swaps the operands to stay positive.
       return float(s.front().top - s[2].top);
     },
     20, 3},
    {"a sag of 12 drops the middle letter 12 below the ends", [](LetterLayout& l) { l.arch = -12; },
     "IIIII",
     [](const std::vector<Letter>&, const std::vector<Letter>& s) {
       return float(s[2].top - s.front().top);
     },
     12, 3},
    {"a slant of 0.25 leans the top right by a quarter of the height",
     [](LetterLayout& l) { l.slant = 0.25f; }, "I",
     [](const std::vector<Letter>&, const std::vector<Letter>& s) {
       const Letter& l = s.front();
       // The two bands' centres lie about nine tenths of the height apart, so a true slant of 0.25
       // measures near 0.225, which the tolerance of 0.04 allows for.
       return (l.topX - l.bottomX) / float(l.bottom - l.top);
     },
     0.25f, 0.04f},
    {"initials at 1.5 stand half as tall again as the next letter",
     [](LetterLayout& l) { l.initialScale = 1.5f; }, "II",
     [](const std::vector<Letter>&, const std::vector<Letter>& s) {
       return float(s[0].bottom - s[0].top) / float(s[1].bottom - s[1].top);
     },
     1.5f, 0.06f},
    {"a weight of 0.05 thickens a stroke by a twentieth of the em",
     [](LetterLayout& l) { l.weight = 0.05f; }, "I",
     [](const std::vector<Letter>& p, const std::vector<Letter>& s) {
       // At size 80, a weight of 0.05 is 0.05 * 80 = 4 pixels of extra width.
       return s.front().width - p.front().width;
     },
     4, 1.2f},
    {"a stretch of 1.5 makes the letter half as tall again",
     [](LetterLayout& l) { l.stretch = 1.5f; }, "I",
     [](const std::vector<Letter>& p, const std::vector<Letter>& s) {
       return float(s[0].bottom - s[0].top) / float(p[0].bottom - p[0].top);
     },
     1.5f, 0.05f},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; failures then show the sentence instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.what; }

class Shaping : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shaping, MovesTheLettersAsAsked) {
  const ShapeCase& c = GetParam();
  LetterLayout shaped = Bars(c.text);
  c.shape(shaped);
  const std::vector<Letter> plain = Letters(artgen::RenderLetters(kW, kH, Bars(c.text)));
  const std::vector<Letter> bent = Letters(artgen::RenderLetters(kW, kH, shaped));
  // These must be ASSERTs, because the measures index letters by position and would read past the
  // end if some had merged or vanished.
  ASSERT_EQ(plain.size(), std::string(c.text).size());
  ASSERT_EQ(bent.size(), plain.size());
  EXPECT_NEAR(c.measure(plain, bent), c.expected, c.tolerance);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so the sentences go through CaseName.
INSTANTIATE_TEST_SUITE_P(Letters, Shaping, testing::ValuesIn(kShapes),
                         [](const auto& info) { return CaseName(info.param.what); });

// A line drawn on a finer grid lands where the plain one does.
TEST(Shaping, AFinerGridCoversTheSamePlace) {
  const LetterLayout line = Bars("IHI");
  const Mask plain = artgen::RenderLetters(kW, kH, line);
  const Mask fine = artgen::RenderLetters(kW * 3, kH * 3, line, 3, {0, 0});
  double difference = 0, ink = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Averaging each 3 by 3 block of the fine mask brings it back to one plain pixel.
      float sum = 0;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) sum += fine.At(x * 3 + i, y * 3 + j);
      difference += std::abs(sum / 9 - plain.At(x, y));
      ink += plain.At(x, y);
    }
  // The limit is relative to the ink, leaving room for edge rounding but not for a shift: moving a
  // stroke 10 pixels wide sideways by half a pixel would change about a tenth of its ink.
  EXPECT_LT(difference, ink * 0.03);
}

float Luminance(artgen::Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The fill is one grey from end to end and the other effects are zeroed, so brightness differences
// across a face come from the bevel. Tests switch back on what they need.
LogoLook FlatLook(artgen::Point light) {
  LogoLook look;
  look.fill = {{0, artgen::Hex(0xa0a0a0)}, {1, artgen::Hex(0xa0a0a0)}};
  look.reflection = 0;
  look.shine = 0;
  look.bevel = 8;
  look.lightFrom = light;
  look.depth = 0;
  look.outline = artgen::Hex(0x000000);
  look.outlineWidth = 3;
  look.shadowOpacity = 0;
  return look;
}

struct LightCase {
  const char* what;
  artgen::Point light;
  bool leftBrighter;
};

// A negative y points up the canvas; only the sign of x differs between the cases, and it decides
// which side must be brighter.
const LightCase kLights[] = {
    {"light from the upper left", {-0.55f, -0.7f}, true},
    {"light from the upper right", {0.55f, -0.7f}, false},
};

void PrintTo(const LightCase& c, std::ostream* out) { *out << c.what; }

class Lighting : public testing::TestWithParam<LightCase> {};

// Across an upright bar, the bevel that faces the light is the brighter;
// just outside the bar lies the dark outline.
TEST_P(Lighting, BrightensTheBevelFacingTheLight) {
  const LetterLayout bar = Bars("I", 120);
  artgen::RgbImage canvas = artgen::MakeRgbImage(kW, kH, artgen::Hex(0x808080));
  artgen::PaintLogo(canvas, bar, FlatLook(GetParam().light));
  // Letter positions come from a separate mask of the same layout, since the painted canvas also
  // holds the outline and ground.
  const Letter letter = Letters(artgen::RenderLetters(kW, kH, bar)).front();
  const int y = (letter.top + letter.bottom) / 2;
  // Both ends then step inward past the soft edge to the first nearly full pixel. This relies on
  // the row having one.
  int left = letter.x0, right = letter.x1 - 1;
  const Mask m = artgen::RenderLetters(kW, kH, bar);
  while (m.At(left, y) < 0.99f) ++left;
  while (m.At(right, y) < 0.99f) --right;
  float leftLight = 0, rightLight = 0;
  for (int i = 1; i <= 3; ++i)
    leftLight += Luminance(canvas.At(left + i, y)),
        rightLight += Luminance(canvas.At(right - i, y));
  if (GetParam().leftBrighter) {
    EXPECT_GT(leftLight, rightLight * 1.3f);
  } else {
    EXPECT_GT(rightLight, leftLight * 1.3f);
  }
  const float middle = Luminance(canvas.At((left + right) / 2, y));
  // Holds only while the bar is wider than its two bevels together, hence the larger letter size.
  EXPECT_NEAR(middle, Luminance(artgen::Hex(0xa0a0a0)), 0.05f) << "the flat top keeps its fill";
  // Two pixels out falls within the outline's width of 3, and the ground is mid grey, so a missing
  // outline would fail here.
  EXPECT_LT(Luminance(canvas.At(left - 2, y)), 0.05f);
  EXPECT_LT(Luminance(canvas.At(right + 2, y)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Logo, Lighting, testing::ValuesIn(kLights),
                         [](const auto& info) { return CaseName(info.param.what); });

// Both bounds are multiples of the fill colour.
struct ShadeCase {
  const char* what;
  float low, high;
};

const ShadeCase kShades[] = {
    {"a gentle bevel between 0.8 and 1.1 of the fill", 0.8f, 1.1f},
    {"an unlit face keeps its fill everywhere", 1, 1},
};

void PrintTo(const ShadeCase& c, std::ostream* out) { *out << c.what; }

class Shading : public testing::TestWithParam<ShadeCase> {};

// Across an upright bar, the face never leaves the shade range it is given,
// and the bevels reach both of its ends.
TEST_P(Shading, KeepsTheFaceWithinItsRange) {
  const ShadeCase& c = GetParam();
  LogoLook look = FlatLook({-0.55f, -0.7f});
  look.shadeLow = c.low;
  look.shadeHigh = c.high;
  const LetterLayout bar = Bars("I", 120);
  artgen::RgbImage canvas = artgen::MakeRgbImage(kW, kH, artgen::Hex(0x808080));
  artgen::PaintLogo(canvas, bar, look);
  const Mask m = artgen::RenderLetters(kW, kH, bar);
  const Letter letter = Letters(m).front();
  const int y = (letter.top + letter.bottom) / 2;
  // Each starts at the opposite end of the channel range, so the first pixel counted sets both.
  float darkest = 1, brightest = 0;
  // Pixels short of full coverage are left out, as the black outline blended into them would pull
  // the darkest value down.
  for (int x = letter.x0; x < letter.x1; ++x)
    if (m.At(x, y) >= 0.99f)
      darkest = std::min(darkest, canvas.At(x, y).r),
      brightest = std::max(brightest, canvas.At(x, y).r);
  const float fill = artgen::Hex(0xa0a0a0).r;
  // The outer bounds allow 0.02 of slack and the reach checks 0.05. With a range of 1 to 1, the
  // outer pair pins the whole face to within 0.02 of the fill.
  EXPECT_GE(darkest, fill * c.low - 0.02f);
  EXPECT_LE(darkest, fill * c.low + 0.05f);
  EXPECT_LE(brightest, fill * c.high + 0.02f);
  EXPECT_GE(brightest, fill * c.high - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Logo, Shading, testing::ValuesIn(kShades),
                         [](const auto& info) { return CaseName(info.param.what); });

// The logo, its extrusion, shadow and glow, stays inside the box it reports,
// and the measured box of the solid letters lies within it.
TEST(Logo, PaintsOnlyInsideTheBoxItReports) {
  // Depth, shadow and glow come back on because they reach beyond the letters, which is where a
  // box that is too small would show.
  LogoLook look = FlatLook({-0.55f, -0.7f});
  look.depth = 6;
  look.shadowOpacity = 0.7f;
  look.shadowOffset = {6, 8};
  look.glow = artgen::Hex(0x402000);
  look.glowRadius = 6;
  LetterLayout line = Bars("WAVE", 60);
  line.arch = 10;
  line.slant = 0.2f;
  const artgen::Rgb ground = artgen::Hex(0x406080);
  artgen::RgbImage canvas = artgen::MakeRgbImage(kW, kH, ground);
  const artgen::LogoBox box = artgen::PaintLogo(canvas, line, look);
  const artgen::LogoBox solid = artgen::MeasureLogo(kW, kH, line, look);
  EXPECT_LE(box.x0, solid.x0);
  EXPECT_LE(box.y0, solid.y0);
  EXPECT_GE(box.x1, solid.x1);
  EXPECT_GE(box.y1, solid.y1);
  int changed = 0, outside = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const artgen::Rgb c = canvas.At(x, y);
      // Summed channel differences of up to one 8-bit step are ignored, so rounding does not count
      // as paint.
      const bool differs =
          std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) >
          1.0f / 255;
      changed += differs;
      // The box includes x0 and y0 but excludes x1 and y1.
      outside += differs && (x < box.x0 || y < box.y0 || x >= box.x1 || y >= box.y1);
    }
  // Without this, a logo that painted nothing would pass the check below.
  EXPECT_GT(changed, 2000);
  EXPECT_EQ(outside, 0);
}

}  // namespace
