// The picture's place in the window, from the table of cases the page's
// test holds too: letterboxed at 4:3 or with square pixels, whole rows with
// integer scaling, and the sharp step of sharp-bilinear.
#include "platform/picture_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(PictureLayout, MatchesTheSharedTable) {
  std::ifstream file(DEMO_SOURCE_DIR "/tests/platform/picture_layout_cases.txt");
  ASSERT_TRUE(file) << "the table of cases is missing";
  int cases = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int w, h;
    std::string aspect, scaling, arrow;
    PictureLayout want{};
    int smooth;
    in >> w >> h >> aspect >> scaling >> arrow >> want.x >> want.y >> want.w >> want.h >>
        want.sharpW >> want.sharpH >> smooth;
    ASSERT_TRUE(in && arrow == "->") << line;
    PictureLayout got = LayoutPicture(w, h, aspect == "square", scaling == "integer");
    SCOPED_TRACE(line);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
    EXPECT_EQ(got.sharpW, want.sharpW);
    EXPECT_EQ(got.sharpH, want.sharpH);
    EXPECT_EQ(got.smooth, smooth != 0);
    ++cases;
  }
  EXPECT_GE(cases, 10);
}

// Integer scaling keeps whole rows for any output: the picture's height and
// the sharp step's rows are whole multiples of the 400 rows.
TEST(PictureLayout, IntegerScalingGivesWholeRows) {
  for (bool square : {false, true})
    for (int w = 300; w <= 4000; w += 37)
      for (int h = 200; h <= 2400; h += 41) {
        PictureLayout l = LayoutPicture(w, h, square, true);
        ASSERT_EQ(l.h % 400, 0) << w << "x" << h;
        if (l.sharpH) {
          ASSERT_EQ(l.sharpH, l.h) << w << "x" << h;
        }
      }
}

}  // namespace
