// Which pixels each filler covers and what it writes there: the rejection
// tests, the flat-top, flat-bottom and general walks, the bottom cut.
#include <climits>
#include <vector>

#include "tests/raster/raster_fixture.h"

namespace {

struct NothingCase {
  const char* name;
  Corner a, b, c;
};

// Each of these draws no pixel with any filler.
const NothingCase kNothingCases[] = {
    {"all left of column 0", At(-5, 10), At(-1, 20), At(-30, 30)},
    {"all right of column 640", At(641, 10), At(700, 20), At(650, 30)},
    {"all on column 640", At(640, 10), At(640, 20), At(640, 30)},
    {"all above row 0", At(10, -5), At(20, -1), At(30, -30)},
    {"all below row 280", At(10, 281), At(20, 290), At(5, 299)},
    {"first vertex behind the eye", At(10, 10, 257), At(20, 30), At(5, 30)},
    {"second vertex behind the eye", At(10, 10), At(20, 30, 257), At(5, 30)},
    {"third vertex behind the eye", At(10, 10), At(20, 30), At(5, 30, 257)},
    {"three vertices on one row", At(10, 50), At(100, 50), At(60, 50)},
};

TEST_F(RasterTest, RejectedAndEmptyFacesDrawNothing) {
  for (const Filler& filler : kFillers) {
    for (const NothingCase& c : kNothingCases) {
      SCOPED_TRACE(std::string(filler.name) + ": " + c.name);
      Fill(filler, c.a, c.b, c.c);
      EXPECT_TRUE(Untouched());
      EXPECT_EQ(std::vector<int32_t>(depth.size(), 0), depth);
    }
  }
}

TEST_F(RasterTest, VertexAtTheEyeIsAccepted) {
  for (const Filler& filler : kFillers) {
    SCOPED_TRACE(filler.name);
    Fill(filler, At(10, 10), At(20, 30, 256), At(5, 30));
    EXPECT_FALSE(Untouched());
    Clear();
  }
}

// A corner near the bottom of the frame, its texture row moved up by 200
// to stay inside the texture.
Corner Low(int32_t x, int32_t y) { return {x, y, 256, x, y - 200}; }

struct ShapeCase {
  const char* name;
  Corner a, b, c;
  int firstRow;
  int textureRowShift;          // texture row = frame row - this
  std::vector<RowExtent> rows;  // from firstRow on; every other row stays untouched
};

// Faces whose texture coordinates equal their screen positions; the steps
// of every edge and span are exact, so each pixel shows TestTexel(x, y).
const ShapeCase kShapeCases[] = {
    {"flat bottom",
     At(6, 14),
     At(14, 14),
     At(10, 10),
     10,
     0,
     {{10, 10}, {9, 11}, {8, 12}, {7, 13}, {6, 14}}},
    {"flat top",
     At(10, 14),
     At(14, 10),
     At(6, 10),
     10,
     0,
     {{6, 14}, {7, 13}, {8, 12}, {9, 11}, {10, 10}}},
    {"general, bottom left of middle",
     At(4, 10),
     At(10, 6),
     At(2, 2),
     2,
     0,
     {{2, 2}, {2, 4}, {2, 6}, {2, 8}, {3, 10}, {3, 8}, {3, 7}, {3, 5}, {4, 4}}},
    {"general, bottom right of middle",
     At(20, 2),
     At(18, 10),
     At(12, 6),
     2,
     0,
     {{20, 20}, {18, 19}, {16, 19}, {14, 19}, {12, 19}, {13, 18}, {15, 18}, {16, 18}, {18, 18}}},
    {"general, short side carrying its rounding past the middle",
     At(0, 0),
     At(10, 3),
     At(0, 6),
     0,
     0,
     {{0, 0}, {0, 3}, {0, 6}, {0, 9}, {0, 6}, {0, 3}, {0, 0}}},
    {"flat bottom on row 280",
     Low(10, 276),
     Low(6, 280),
     Low(14, 280),
     276,
     200,
     {{10, 10}, {9, 11}, {8, 12}, {7, 13}, {6, 14}}},
    {"flat bottom cut at row 280",
     Low(10, 276),
     Low(3, 283),
     Low(17, 283),
     276,
     200,
     {{10, 10}, {9, 11}, {8, 12}, {7, 13}, {6, 14}}},
    {"flat top cut at row 280",
     Low(6, 278),
     Low(14, 278),
     Low(10, 282),
     278,
     200,
     {{6, 14}, {7, 13}, {8, 12}}},
};

TEST_F(RasterTest, ShapesCoverTheirRowsWithTheirTexels) {
  for (const Filler& filler : kFillers) {
    for (const ShapeCase& c : kShapeCases) {
      SCOPED_TRACE(std::string(filler.name) + ": " + c.name);
      Clear();
      Fill(filler, c.a, c.b, c.c);
      for (int y = 0; y < kRows; ++y) {
        int i = y - c.firstRow;
        RowExtent expected =
            i >= 0 && i < static_cast<int>(c.rows.size()) ? c.rows[i] : RowExtent{-1, -1};
        ASSERT_EQ(expected, ExtentOfRow(back, y)) << "row " << y;
        for (int x = expected.first; x >= 0 && x <= expected.last; ++x) {
          uint8_t texel = TestTexel(x, y - c.textureRowShift);
          ASSERT_EQ(NearestColour(filler, texel), Pixel(x, y)) << x << ", " << y;
          ASSERT_EQ(filler.depthTested ? 656 : 0, Depth(x, y)) << x << ", " << y;
        }
      }
    }
  }
}

struct RowRangeCase {
  const char* name;
  Corner a, b, c;
  int firstRow, lastRow;
};

const RowRangeCase kRowRangeCases[] = {
    {"middle vertex on row 280", At(10, 270), At(30, 280), At(5, 290), 270, 279},
    {"middle vertex below row 280", At(10, 270), At(30, 285), At(5, 290), 270, 279},
    {"lower part reaching below row 280", At(10, 260), At(30, 270), At(5, 290), 260, 280},
    {"middle vertex on row 0", At(100, -30), At(160, 0), At(100, 60), 0, 60},
    {"bottom just above row 280", At(10, 270), At(30, 275), At(5, 279), 270, 279},
};

TEST_F(RasterTest, TrianglesStopAtTheRowTheWalkAllows) {
  for (const Filler& filler : kFillers) {
    for (const RowRangeCase& c : kRowRangeCases) {
      SCOPED_TRACE(std::string(filler.name) + ": " + c.name);
      Clear();
      Fill(filler, c.a, c.b, c.c);
      for (int y = 0; y < kRows; ++y) {
        bool drawn = ExtentOfRow(back, y).first >= 0;
        ASSERT_EQ(y >= c.firstRow && y <= c.lastRow, drawn) << "row " << y;
      }
    }
  }
}

// Vertices just in front of the eye project far outside 32-bit 24.8 range;
// the walk still clips them to the frame.
TEST_F(RasterTest, HugeProjectedCoordinatesAreClipped) {
  for (const Filler& filler : kFillers) {
    SCOPED_TRACE(filler.name);
    Clear();
    Fill(filler, At(-2000000000, 10), At(2000000000, 10), At(320, 100));
    EXPECT_EQ((RowExtent{0, 639}), ExtentOfRow(back, 10));
    // The truncated steps of the long left edge end just short of the apex.
    EXPECT_EQ((RowExtent{319, 320}), ExtentOfRow(back, 100));
    EXPECT_EQ((RowExtent{-1, -1}), ExtentOfRow(back, 101));

    Clear();
    Fill(filler, {320, -2000000000, 0, 0, 0}, {0, 200, 0, 255, 255}, {640, 200, 0, 0, 255});
    EXPECT_EQ((RowExtent{1, 639}), ExtentOfRow(back, 200));  // the row-0 start drops its fraction
    EXPECT_GE(ExtentOfRow(back, 0).first, 0);
    EXPECT_EQ((RowExtent{-1, -1}), ExtentOfRow(back, 201));

    // A vertex far behind the frame on top of it: the depth and the top
    // clip's products span the whole 32-bit range.
    Clear();
    Fill(filler, {320, -2000000000, INT32_MIN, 0, 0}, {0, 200, 256, 255, 255},
         {640, 200, 256, 0, 255});
    EXPECT_EQ((RowExtent{1, 639}), ExtentOfRow(back, 0));
    EXPECT_EQ((RowExtent{1, 639}), ExtentOfRow(back, 200));
    // Row 0 lies 200 of the edge's 2000000200 rows above its near end, so
    // its depth is 656 less (2^31 + 256) / 10^7, truncated once.
    EXPECT_EQ(filler.depthTested ? 441 : 0, Depth(320, 0));
  }
}

}  // namespace
