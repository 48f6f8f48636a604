// The icon at the sizes a desktop asks for: a tile with transparent corners
// and opaque inside, the light sail standing out from the sky behind it.
#include "tools/icongen/icon.h"

#include <gtest/gtest.h>

namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& icon, int size, double x, double y) {
  int px = static_cast<int>(x * size), py = static_cast<int>(y * size);
  const uint8_t* p = &icon[(static_cast<size_t>(py) * size + px) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(Icon, IsARoundedTileWithTheSailStandingOut) {
  for (int size : {16, 24, 48, 256}) {
    SCOPED_TRACE(size);
    const std::vector<uint8_t> icon = icongen::DrawIcon(size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size * 4);
    EXPECT_EQ(At(icon, size, 0, 0).a, 0) << "the corner lies outside the rounded tile";
    EXPECT_EQ(At(icon, size, 0.99, 0.99).a, 0);
    EXPECT_EQ(At(icon, size, 0.5, 0.5).a, 255);
    EXPECT_EQ(At(icon, size, 0.5, 0.07).a, 255) << "an edge's middle is inside";
    const Pixel sail = At(icon, size, 0.62, 0.5), sky = At(icon, size, 0.9, 0.3);
    EXPECT_GT(sail.r + sail.g + sail.b, sky.r + sky.g + sky.b + 120);
  }
}

}  // namespace
