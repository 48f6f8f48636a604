// A face reaching above row 0 is drawn from row 0 with what the same face
// shows there when moved down far enough to be whole: compared row for row
// against that lower copy.
#include <cstdlib>
#include <vector>

#include "tests/raster/raster_fixture.h"

namespace {

struct TopClipCase {
  const char* name;
  Corner a, b, c;
  int32_t drop;  // rows the whole copy is moved down
  bool exact;    // every step exact: the rows must match pixel for pixel
};

// Corners are {x, y, viewZ, u, v}. In the exact cases every quantity moves
// by a whole number per row, so clipping loses no fraction.
const TopClipCase kTopClipCases[] = {
    {"flat top", {20, -20, -100, 0, 0}, {200, -20, -40, 120, 0}, {80, 40, -160, 60, 120}, 30, true},
    {"flat bottom",
     {100, -30, -100, 10, 200},
     {40, 30, -160, 70, 80},
     {220, 30, -40, 130, 140},
     40,
     true},
    {"general, long edge first",
     {100, -30, -100, 0, 0},
     {220, 30, -40, 120, 60},
     {-20, 90, -220, 240, 0},
     40,
     true},
    {"general, short side first",
     {300, -30, -100, 0, 0},
     {180, 30, -40, 120, 60},
     {420, 90, -220, 240, 0},
     40,
     true},
    {"general, middle above, long edge first",
     {100, -90, -100, 0, 0},
     {220, -30, -40, 120, 60},
     {-20, 30, -220, 240, 0},
     100,
     true},
    {"general, middle above, short side first",
     {300, -90, -100, 0, 0},
     {180, -30, -40, 120, 60},
     {420, 30, -220, 240, 0},
     100,
     true},
    {"general, middle on row 0",
     {100, -30, -100, 0, 0},
     {160, 0, -100, 60, 30},
     {100, 60, -100, 0, 90},
     50,
     true},
    {"flat top, rounded",
     {13, -9, -50, 3, 7},
     {250, -9, -20, 250, 9},
     {97, 77, -120, 100, 240},
     30,
     false},
    {"general, rounded",
     {37, -17, -10, 5, 9},
     {211, 23, -80, 240, 100},
     {5, 101, -150, 17, 230},
     60,
     false},
    {"general, middle above, rounded",
     {300, -77, -60, 200, 3},
     {50, -5, -10, 10, 77},
     {190, 143, -200, 130, 250},
     100,
     false},
};

Corner Dropped(Corner c, int32_t rows) {
  c.y += rows;
  return c;
}

struct Drawn {
  std::vector<uint8_t> back;
  std::vector<int32_t> depth;
};

class TopClipTest : public RasterTest {
 protected:
  Drawn Draw(const Filler& filler, const TopClipCase& c, int32_t drop) {
    Clear();
    Fill(filler, Dropped(c.a, drop), Dropped(c.b, drop), Dropped(c.c, drop));
    return {back, depth};
  }
};

void ExpectSameRow(const Drawn& clipped, const Drawn& whole, int y, int drop, bool exact) {
  RowExtent top = ExtentOfRow(clipped.back, y);
  RowExtent low = ExtentOfRow(whole.back, y + drop);
  ASSERT_EQ(top.first < 0, low.first < 0) << "row " << y;
  if (exact) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(whole.back[(y + drop) * 640 + x], clipped.back[y * 640 + x]) << x << ", " << y;
      ASSERT_EQ(whole.depth[(y + drop) * 640 + x], clipped.depth[y * 640 + x]) << x << ", " << y;
    }
    return;
  }
  EXPECT_LE(std::abs(top.first - low.first), 1) << "row " << y;
  EXPECT_LE(std::abs(top.last - low.last), 1) << "row " << y;
  int from = top.first > low.first ? top.first : low.first;
  int to = top.last < low.last ? top.last : low.last;
  if (from > to) return;
  int x = (from + to) / 2;
  EXPECT_LE(std::abs(whole.depth[(y + drop) * 640 + x] - clipped.depth[y * 640 + x]), 2)
      << x << ", " << y;
}

TEST_F(TopClipTest, ClippedFaceShowsTheVisiblePartOfTheWholeOne) {
  for (const Filler& filler : kFillers) {
    for (const TopClipCase& c : kTopClipCases) {
      SCOPED_TRACE(std::string(filler.name) + ": " + c.name);
      Drawn clipped = Draw(filler, c, 0);
      Drawn whole = Draw(filler, c, c.drop);
      ASSERT_NE((RowExtent{-1, -1}), ExtentOfRow(clipped.back, 0));
      for (int y = 0; y + c.drop <= 280; ++y) ExpectSameRow(clipped, whole, y, c.drop, c.exact);
    }
  }
}

}  // namespace
