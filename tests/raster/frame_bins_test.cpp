// How a frame's rows are cut into bands for the fill threads: the cut
// follows what the rows cost, so wide faces near the eye get short bands.
#include "raster/frame_bins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "raster/row_bands.h"
#include "tests/raster/raster_fixture.h"

namespace {

struct WidthCase {
  Corner a, b, c;
  int32_t weight;
};

// Half the columns the corners span within the frame, and the fixed part.
TEST(FrameBins, AFaceRowWeighsHalfItsColumnsInTheFrame) {
  const WidthCase cases[] = {
      {At(100, 10), At(120, 40), At(110, 60), kFaceRowPixels + 10},
      {At(-300, 10), At(1000, 40), At(110, 60), kFaceRowPixels + 320},
      {At(600, 10), At(900, 40), At(620, 60), kFaceRowPixels + 20},
      {At(50, 10), At(50, 40), At(50, 60), kFaceRowPixels},
  };
  for (const WidthCase& c : cases) {
    const TestFace face(c.a, c.b, c.c);
    EXPECT_EQ(c.weight, FaceRowWeight(face.face)) << c.a.x << " " << c.b.x << " " << c.c.x;
  }
}

// Narrow faces over the upper half of the frame, as many wide ones over the
// lower: the bands share the weight evenly, so most of them lie below.
TEST(FrameBins, BandsCarryEvenWeightsWhereTheFacesAreWide) {
  StartBandThreads(8);
  FrameBins bins;
  for (int i = 0; i < 100; ++i) {
    bins.faces.push_back({0, 0, 139});
    bins.rowWeights.push_back(kFaceRowPixels + 2);
    bins.faces.push_back({0, 140, 279});
    bins.rowWeights.push_back(kFaceRowPixels + 320);
  }
  CutBands(bins, 16);
  int64_t total = 0, most = 0;
  int32_t upper = 0;
  for (int32_t b = 0; b < bins.bands; ++b) {
    int64_t weight = 0;
    for (int32_t r = bins.starts[b]; r < bins.starts[b + 1]; ++r) weight += bins.weight[r];
    total += weight;
    most = std::max(most, weight);
    if (bins.starts[b] < bins.starts[b + 1] && bins.starts[b + 1] <= 140) ++upper;
  }
  EXPECT_EQ(kFillRows, bins.starts[bins.bands]);
  EXPECT_LE(upper, 2);
  // A band is never more than a row's weight above its even share.
  const int64_t used = 8 * 2;
  EXPECT_LE(most, total / used + bins.weight[200]);
  StopBandThreads();
}

}  // namespace
