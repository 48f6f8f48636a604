// The flash count on small synthetic screens: what flashes and what does
// not, where the worst region is, red flashes apart from general ones, and
// local flicker in cells that no quarter of the screen shows.
#include "tools/demo-tool/flash_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 64, kHeight = 32, kStride = 4, kCell = 4;

struct Rgb8 {
  uint8_t r, g, b;
};
// The 8-bit sRGB grey of a relative luminance.
uint8_t Grey(double luminance) {
  const double c =
      luminance <= 0.0031308 ? 12.92 * luminance : 1.055 * std::pow(luminance, 1 / 2.4) - 0.055;
  return uint8_t(std::lround(255 * c));
}
constexpr Rgb8 kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0};
// On and off every `half` refreshes.
bool On(int refresh, int half) { return refresh / half % 2 == 1; }

using Pixel = std::function<Rgb8(int refresh, int x, int y)>;

FlashFigures Play(int refreshes, const Pixel& pixel) {
  FlashMeter meter = MakeFlashMeter(kWidth, kHeight, kStride, kCell);
  std::vector<uint8_t> rgb(size_t(kWidth) * kHeight * 3);
  for (int t = 0; t < refreshes; ++t) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgb8 p = pixel(t, x, y);
        uint8_t* out = &rgb[(size_t(y) * kWidth + x) * 3];
        out[0] = p.r, out[1] = p.g, out[2] = p.b;
      }
    FlashAddFrame(meter, uint32_t(t), rgb.data());
  }
  return FlashResult(meter);
}

struct Case {
  const char* name;
  Pixel pixel;
  double general, red, cellShare;
};

TEST(FlashMeasure, CountsFlashesOfQuarterRegions) {
  const uint8_t mid = Grey(0.2126);  // as bright as saturated red
  const Case kCases[] = {
      {"steady grey",
       [](int, int, int) {
         return Rgb8{128, 128, 128};
       },
       0, 0, 0},
      {"black and white at 7 Hz", [](int t, int, int) { return On(t, 5) ? kWhite : kBlack; }, 7, 0,
       1},
      {"black and white at 1.75 Hz", [](int t, int, int) { return On(t, 20) ? kWhite : kBlack; }, 2,
       0, 0},
      {"bright states only: the darker one above 0.80",
       [](int t, int, int) {
         return On(t, 5) ? kWhite : Rgb8{240, 240, 240};
       },
       0, 0, 0},
      {"a swing of 0.08",
       [&](int t, int, int) {
         const uint8_t g = Grey(On(t, 5) ? 0.38 : 0.30);
         return Rgb8{g, g, g};
       },
       0, 0, 0},
      {"a slow triangle of luminance 0 to 1, 80 refreshes round",
       [](int t, int, int) {
         const double phase = std::fmod(t / 80.0, 1.0);
         const uint8_t g = Grey(phase < 0.5 ? 2 * phase : 2 - 2 * phase);
         return Rgb8{g, g, g};
       },
       1, 0, 0},
      {"saturated red and a grey as bright",
       [&](int t, int, int) {
         return On(t, 5) ? kRed : Rgb8{mid, mid, mid};
       },
       0, 7, 0},
      {"red and black", [](int t, int, int) { return On(t, 5) ? kRed : kBlack; }, 7, 7, 1},
      {"one cell of 128 at 7 Hz",
       [](int t, int x, int y) { return x < 4 && y < 4 && On(t, 5) ? kWhite : kBlack; }, 0, 0,
       1.0 / 128},
  };
  for (const Case& c : kCases) {
    const FlashFigures f = Play(210, c.pixel);
    EXPECT_DOUBLE_EQ(f.general.perSecond, c.general) << c.name;
    EXPECT_DOUBLE_EQ(f.red.perSecond, c.red) << c.name;
    EXPECT_DOUBLE_EQ(f.cellShare, c.cellShare) << c.name;
  }
}

// A flash that only one shape of region sees in full is found there: a
// quarter of the screen flashing, a full-width strip of a quarter height
// and a full-height strip of a quarter width, each by 0.11, of which a
// region of another shape or position sees at most seven eighths.
TEST(FlashMeasure, FindsTheRegionThatFlashes) {
  const uint8_t lit = Grey(0.11);
  struct Where {
    const char* name;
    std::function<bool(int x, int y)> inside;
    FlashRegion region;
  };
  const Where kWheres[] = {
      {"lower right quarter", [](int x, int y) { return x >= 32 && y >= 16; }, {32, 16, 32, 16}},
      {"strip of rows 8 to 15", [](int, int y) { return y >= 8 && y < 16; }, {0, 8, 64, 8}},
      {"strip of columns 16 to 31", [](int x, int) { return x >= 16 && x < 32; }, {16, 0, 16, 32}},
  };
  for (const Where& w : kWheres) {
    const FlashFigures f = Play(140, [&](int t, int x, int y) {
      return w.inside(x, y) && On(t, 5) ? Rgb8{lit, lit, lit} : kBlack;
    });
    EXPECT_DOUBLE_EQ(f.general.perSecond, 7) << w.name;
    EXPECT_EQ(f.general.where.x, w.region.x) << w.name;
    EXPECT_EQ(f.general.where.y, w.region.y) << w.name;
    EXPECT_EQ(f.general.where.width, w.region.width) << w.name;
    EXPECT_EQ(f.general.where.height, w.region.height) << w.name;
    EXPECT_EQ(f.general.to - f.general.from, uint32_t(kFlashWindow - 1)) << w.name;
  }
}

}  // namespace
