// Whole objects: faces drawn in array order, which face keeps a shared
// pixel, what the depth-free filler leaves alone, and a texture window into
// a taller picture.
#include <vector>

#include "tests/raster/raster_fixture.h"

namespace {

// Two faces over the same pixels at the same depth, the second with its
// texture coordinates moved, so each pixel tells which face it shows.
struct TwoFaces {
  Vertex3D vertices[6];
  Face3D faces[2];
  Object3D object;
  TwoFaces() {
    const Corner first[3] = {At(10, 10), At(60, 40), At(20, 70)};
    for (int i = 0; i < 3; ++i) {
      vertices[i] = MakeVertex(first[i]);
      vertices[i + 3] = vertices[i];
      vertices[i + 3].texU += 100;
    }
    faces[0] = {&vertices[0], &vertices[1], &vertices[2]};
    faces[1] = {&vertices[3], &vertices[4], &vertices[5]};
    object = {6, 2, 0, 0, 0, faces, vertices};
  }
};

using DrawObjectFn = void (*)(const Object3D*, const uint8_t*);

struct DrawCase {
  const Filler& filler;
  DrawObjectFn draw;
  bool firstFaceStays;
};

const DrawCase kDrawCases[] = {
    {kFillers[0], DrawObjectDepthCued, true},
    {kFillers[1], DrawObjectTextured, true},
    {kFillers[2], DrawObjectNoDepth, false},
};

TEST_F(RasterTest, SharedPixelsShowTheFaceTheFillerPrefers) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.filler.name);
    Clear();
    TwoFaces two;
    c.draw(&two.object, texture.data());
    int shift = c.firstFaceStays ? 0 : 100;
    // Rows 20 to 40 lie in the upper part, where every step is exact.
    for (int y = 20; y <= 40; ++y) {
      RowExtent row = ExtentOfRow(back, y);
      ASSERT_GE(row.first, 0) << y;
      for (int x = row.first; x <= row.last; ++x) {
        ASSERT_EQ(NearestColour(c.filler, TestTexel(x + shift, y)), Pixel(x, y)) << x << ", " << y;
      }
    }
  }
}

TEST_F(RasterTest, DepthFreeFillerLeavesTheDepthBufferAlone) {
  std::vector<int32_t> pattern(depth.size());
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<int32_t>(i * 2654435761u);
  depth = pattern;
  ZBase = 123456;
  TwoFaces two;
  DrawObjectNoDepth(&two.object, texture.data());
  FillSpanNoDepth(texture.data(), -20, 700, 100, 0, 255, 0, 255);
  EXPECT_FALSE(Untouched());
  EXPECT_EQ(pattern, depth);
  EXPECT_EQ(123456, ZBase);
}

// A picture 256 texels wide and 1300 rows tall whose every row holds one
// value, drawn from a base 950 rows down.
TEST_F(RasterTest, TextureBaseMayLieInsideATallerPicture) {
  std::vector<uint8_t> picture(256 * 1300);
  for (int row = 0; row < 1300; ++row) {
    for (int u = 0; u < 256; ++u) picture[row * 256 + u] = static_cast<uint8_t>(row % 251);
  }
  TestFace face({10, 10, 0, 0, 8}, {90, 30, 0, 200, 8}, {40, 60, 0, 100, 8});
  FillTriangleNoDepth(picture.data() + 950 * 256, &face.face);
  int drawn = 0;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (Pixel(x, y) == kUntouched) continue;
      ++drawn;
      ASSERT_EQ(958 % 251, Pixel(x, y)) << x << ", " << y;
    }
  }
  EXPECT_GT(drawn, 1000);
}

// Faces one column wide over most rows: each such row has both ends in one
// column, and its pixel takes the end the walk passes first. On the row
// checked the two ends carry texel columns 0 and 100 (or 150).
struct OneColumnCase {
  const char* name;
  Corner a, b, c;
  int row;
  int shownU;
};

const OneColumnCase kOneColumnCases[] = {
    {"general, bottom right of middle: short side",
     {10, 0, 256, 0, 0},
     {10, 4, 256, 200, 0},
     {11, 8, 256, 0, 0},
     2,
     100},
    {"general, bottom below middle: long edge",
     {10, 0, 256, 0, 0},
     {10, 4, 256, 200, 0},
     {10, 8, 256, 0, 0},
     2,
     0},
    {"flat top: edge from the left top vertex",
     {11, 0, 256, 200, 0},
     {10, 0, 256, 0, 0},
     {10, 8, 256, 0, 0},
     2,
     0},
    {"flat bottom: edge to the left bottom vertex",
     {10, 0, 256, 0, 0},
     {11, 8, 256, 200, 0},
     {10, 8, 256, 0, 0},
     4,
     0},
};

TEST_F(RasterTest, OneColumnRowsTakeTheEndTheWalkPassesFirst) {
  for (const OneColumnCase& c : kOneColumnCases) {
    for (const Filler& filler : kFillers) {
      SCOPED_TRACE(std::string(filler.name) + ": " + c.name);
      Clear();
      Fill(filler, c.a, c.b, c.c);
      EXPECT_EQ((RowExtent{10, 10}), ExtentOfRow(back, c.row));
      EXPECT_EQ(NearestColour(filler, TestTexel(c.shownU, 0)), Pixel(10, c.row));
    }
  }
}

}  // namespace
