// The slides' boat broadside on in a low sun, painted on a plain canvas:
// its sail lit on the side toward the sun, its hull in lapped strakes.
#include "tools/artgen/boats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tools/artgen/luminance.h"

namespace {

using artgen::Hex;
using artgen::Point;
using artgen::RgbImage;

constexpr int kW = 640, kH = 300;
constexpr Point kAt = {320, 220};  // size 200 puts one boat unit on one pixel

const artgen::BacklitLook kLook = {Hex(0x8a4e26), Hex(0x321a0c), Hex(0xffc070), Hex(0x1e120c),
                                   Hex(0xeac088), Hex(0xffe0a0), Hex(0x9a6650), Hex(0x2a1a10),
                                   Hex(0x2a3048), Hex(0xe0a070), Hex(0x6a2a30)};

RgbImage Painted(Point sun) {
  RgbImage image = artgen::MakeRgbImage(kW, kH);
  for (artgen::Rgb& p : image.pixels) p = Hex(0x202030);
  artgen::PaintBacklitBoat(image, kAt, 200, 0, sun, kLook);
  return image;
}

// Mean relative luminance of a small patch round the point, in boat units.
float Light(const RgbImage& image, float x, float y) {
  float sum = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      sum += artgen::RelativeLuminance(image.At(int(kAt.x + x) + dx, int(kAt.y + y) + dy));
  return sum / 49;
}

// Whichever side the sun stands, the cloth toward it is the brighter.
TEST(BroadsideBoat, SailIsBrightestTowardTheSun) {
  struct Case {
    const char* name;
    Point sun;
    float sign;  // +1: the sun on the bow side (right)
  };
  const Case kCases[] = {{"sun ahead", {600, 150}, 1}, {"sun astern", {40, 150}, -1}};
  for (const Case& c : kCases) {
    const RgbImage image = Painted(c.sun);
    const float bow = Light(image, 38, -66), stern = Light(image, -38, -66);
    EXPECT_GT((bow - stern) * c.sign, 0.05f)
        << c.name << ": bow side " << bow << ", stern side " << stern;
  }
}

// Down the side amidships the light dips at every lap between strakes, so
// the hull reads as planked rather than as one flat colour.
TEST(BroadsideBoat, HullShowsLappedStrakes) {
  const RgbImage image = Painted({600, 150});
  std::vector<float> column;
  for (int y = -20; y <= 2; ++y)
    column.push_back(artgen::RelativeLuminance(image.At(int(kAt.x), int(kAt.y) + y)));
  int dips = 0;
  for (size_t i = 1; i + 1 < column.size(); ++i)
    if (column[i] < column[i - 1] && column[i] <= column[i + 1] &&
        std::max(column[i - 1], column[i + 1]) - column[i] > 0.01f)
      ++dips;
  EXPECT_GE(dips, 3) << "laps between the strakes";
}

}  // namespace
