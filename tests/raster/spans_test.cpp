// The span writers on their own: one-column spans, end order, clipping at
// both sides, the depth test and the depth cue.
#include <algorithm>
#include <functional>
#include <vector>

#include "tests/raster/raster_fixture.h"

namespace {

// The three writers behind one signature; the depth-free one ignores za, zb.
using SpanFn = std::function<void(const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t, int32_t, int32_t)>;

// The filler is held by reference, so each case refers to the kFillers entry itself, whose flags
// tell a test which results to expect.
struct SpanWriterCase {
  const Filler& filler;
  SpanFn span;
};

// The two depth-tested writers stand first because the depth test cases run over indexes 0 and 1
// only.
const SpanWriterCase kSpanWriters[] = {
    {kFillers[0], FillSpanDepthCued},
    {kFillers[1], FillSpanTextured},
    {kFillers[2],
     [](const uint8_t* t, int32_t xa, int32_t xb, int32_t r, int32_t, int32_t, int32_t ua,
        int32_t ub, int32_t va, int32_t vb) { FillSpanNoDepth(t, xa, xb, r, ua, ub, va, vb); }},
};

TEST_F(RasterTest, OneColumnSpanTakesTheFirstEnd) {
  for (const SpanWriterCase& w : kSpanWriters) {
    SCOPED_TRACE(w.filler.name);
    Clear();
    // The ends differ in depth, u and v, so the result shows which one was used: texel (1, 2) and
    // depth 656, not texel (9, 8) and depth 600.
    w.span(texture.data(), 5, 5, 3, 656, 600, 1, 9, 2, 8);
    EXPECT_EQ(NearestColour(w.filler, TestTexel(1, 2)), Pixel(5, 3));
    EXPECT_EQ(w.filler.depthTested ? 656 : 0, Depth(5, 3));
    // Columns -1 and 640 are the nearest ones outside the frame on either side, so row 4 must stay
    // untouched.
    w.span(texture.data(), -1, -1, 4, 656, 656, 0, 0, 0, 0);
    w.span(texture.data(), 640, 640, 4, 656, 656, 0, 0, 0, 0);
    EXPECT_EQ((RowExtent{-1, -1}), ExtentOfRow(back, 4));
  }
}

TEST_F(RasterTest, SpanEndsMayComeInEitherOrder) {
  for (const SpanWriterCase& w : kSpanWriters) {
    SCOPED_TRACE(w.filler.name);
    Clear();
    w.span(texture.data(), 10, 90, 1, 600, 650, 3, 200, 7, 90);
    w.span(texture.data(), 90, 10, 2, 650, 600, 200, 3, 90, 7);
    // The loop covers the whole row, so a stray pixel outside columns 10 to 90 in just one of the
    // rows fails too.
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(Pixel(x, 1), Pixel(x, 2)) << x;
      ASSERT_EQ(Depth(x, 1), Depth(x, 2)) << x;
    }
    EXPECT_EQ((RowExtent{10, 90}), ExtentOfRow(back, 1));
  }
}

struct ClipCase {
  int32_t xa, xb;
  RowExtent expected;
};

const ClipCase kClipCases[] = {
    {-100, 50, {0, 50}}, {-10, 9, {0, 9}},     {600, 700, {600, 639}},
    {-5, 700, {0, 639}}, {640, 700, {-1, -1}}, {-50, -1, {-1, -1}},
};

// A clipped span shows, column for column, what the same span would show
// if the frame reached further: compared against the span moved right (or
// left) until it fits.
TEST_F(RasterTest, ClippedSpansKeepTheirUnclippedValues) {
  for (const SpanWriterCase& w : kSpanWriters) {
    for (const ClipCase& c : kClipCases) {
      SCOPED_TRACE(std::string(w.filler.name) + " " + std::to_string(c.xa) + ".." +
                   std::to_string(c.xb));
      Clear();
      // Span -100..50 moves by 100 to 0..150, and 600..700 by -61 to 539..639. Span -5..700 is too
      // wide to fit: it moves by 5 to 0..705 and is still cut on the right.
      int32_t shift = c.xa < 0 ? -c.xa : (c.xb > 639 ? 639 - c.xb : 0);
      w.span(texture.data(), c.xa, c.xb, 0, 480, 650, 10, 250, 200, 30);
      w.span(texture.data(), c.xa + shift, c.xb + shift, 1, 480, 650, 10, 250, 200, 30);
      ASSERT_EQ(c.expected, ExtentOfRow(back, 0));
      // The comparison stops where the moved copy leaves the frame: for -5..700 the last column
      // compared is 634. An expected first column of -1 skips the loop.
      for (int x = c.expected.first; x >= 0 && x <= c.expected.last && x + shift <= 639; ++x) {
        ASSERT_EQ(Pixel(x + shift, 1), Pixel(x, 0)) << x;
        ASSERT_EQ(Depth(x + shift, 1), Depth(x, 0)) << x;
      }
    }
  }
}

TEST_F(RasterTest, SpanInterpolatesTexelsAndDepthAcross) {
  for (const SpanWriterCase& w : kSpanWriters) {
    SCOPED_TRACE(w.filler.name);
    Clear();
    // Over these 100 columns u and v rise by 1 and the depth by 2 per column, so no step has a
    // fraction and the expected values are exact.
    w.span(texture.data(), 20, 120, 7, 456, 656, 0, 100, 50, 150);
    for (int x = 20; x <= 120; ++x) {
      int d = 456 + 2 * (x - 20);
      if (!w.filler.depthCued) {
        ASSERT_EQ(TestTexel(x - 20, 30 + x), Pixel(x, 7)) << x;
      }
      ASSERT_EQ(w.filler.depthTested ? d : 0, Depth(x, 7)) << x;
    }
    // Columns 20, 70 and 120 read texel 172; at their depths 456, 556 and
    // 656 the cue takes 122, 72 and 22 from it.
    if (w.filler.depthCued) {
      EXPECT_EQ(Pixel(20, 7), 50);
      EXPECT_EQ(Pixel(70, 7), 100);
      EXPECT_EQ(Pixel(120, 7), 150);
    }
  }
}

struct DepthCase {
  const char* name;
  int32_t stored;  // ZBuf entry before the pixel
  int32_t zBase;
  int32_t d;  // the pixel's depth viewZ + 400
  bool written;
};

// A pixel is written when zBase + d is greater than the stored entry, and that sum becomes the new
// entry. With zBase 4096, a d of -35 gives 4061, which beats 656.
const DepthCase kDepthCases[] = {
    {"nearer", 300, 0, 301, true},
    {"equal depth keeps the first", 300, 0, 300, false},
    {"farther", 300, 0, 299, false},
    {"first frame, depth 0", 0, 0, 0, false},
    {"first frame, depth 1", 0, 0, 1, true},
    {"next frame beats the nearest of the last", 656, 4096, -35, true},
    {"negative entries compare signed", -5000, 0, -4999, true},
};

TEST_F(RasterTest, DepthTestWritesOnlyStrictlyNearerPixels) {
  for (int w = 0; w < 2; ++w) {
    const SpanWriterCase& writer = kSpanWriters[w];
    for (const DepthCase& c : kDepthCases) {
      SCOPED_TRACE(std::string(writer.filler.name) + ": " + c.name);
      Clear();
      // This replaces the zeros from Clear with the entry the pixels have to beat.
      depth.assign(depth.size(), c.stored);
      ZBase = c.zBase;
      // A one-column span and a longer one must both apply the test, the longer one at every
      // column.
      writer.span(texture.data(), 3, 3, 0, c.d, c.d, 0, 0, 0, 0);
      writer.span(texture.data(), 10, 12, 0, c.d, c.d, 0, 0, 0, 0);
      for (int x : {3, 10, 11, 12}) {
        EXPECT_EQ(c.written, Pixel(x, 0) != kUntouched) << x;
        EXPECT_EQ(c.written ? c.zBase + c.d : c.stored, Depth(x, 0)) << x;
      }
    }
  }
}

struct CueCase {
  uint8_t texel;
  int32_t d;
  uint8_t expected;
};

const CueCase kCueCases[] = {
    {200, 500, 100}, {10, 500, 0},  {255, 656, 233},  {100, 500, 0},
    {101, 500, 1},   {200, -35, 0}, {255, -70000, 0}, {255, 640, 225},
};

TEST_F(RasterTest, DepthCueDarkensFarPixels) {
  for (const CueCase& c : kCueCases) {
    SCOPED_TRACE(std::to_string(c.texel) + " at " + std::to_string(c.d));
    std::vector<uint8_t> flat(65536, c.texel);
    Clear();
    depth.assign(depth.size(), -1000000);  // every case's depth passes
    FillSpanDepthCued(flat.data(), 0, 0, 0, c.d, c.d, 0, 0, 0, 0);
    FillSpanDepthCued(flat.data(), 5, 9, 0, c.d, c.d, 0, 9, 0, 9);
    // Long enough for the four-column groups.
    FillSpanDepthCued(flat.data(), 20, 60, 0, c.d, c.d, 0, 9, 0, 9);
    EXPECT_EQ(c.expected, Pixel(0, 0));
    EXPECT_EQ(c.expected, Pixel(7, 0));
    for (int x = 20; x <= 60; ++x) ASSERT_EQ(c.expected, Pixel(x, 0)) << x;
  }
}

// A read one texel past the texture's last row stays within its 65536 bytes
// (the buffer is exactly that long, so the address sanitizer would see it).
TEST_F(RasterTest, ReadsPastTheTextureStayInside) {
  std::vector<uint8_t> exact(texture);
  // With u 256 and v 255 the offset is 255 * 256 + 256 = 65536, one past the end. The depth-tested
  // writers are expected to wrap it to offset 0, which is texel (0, 0).
  FillSpanDepthCued(exact.data(), 0, 0, 0, 656, 656, 256, 256, 255, 255);
  FillSpanTextured(exact.data(), 1, 1, 0, 656, 656, 256, 256, 255, 255);
  FillSpanTextured(exact.data(), 2, 5, 0, 656, 656, 253, 256, 255, 256);
  // The depth-free writer is expected to hold each coordinate within 0 to 255 instead: (256, 256)
  // reads texel (255, 255), and u -1 at v 255 reads texel (0, 255).
  FillSpanNoDepth(exact.data(), 6, 6, 0, 256, 256, 256, 256);
  FillSpanNoDepth(exact.data(), 7, 9, 0, -1, 256, 255, 256);
  EXPECT_EQ(TestTexel(0, 0) - 22, Pixel(0, 0));
  EXPECT_EQ(TestTexel(0, 0), Pixel(1, 0));
  EXPECT_EQ(TestTexel(255, 255), Pixel(6, 0));
  EXPECT_EQ(TestTexel(0, 255), Pixel(7, 0));
  EXPECT_EQ(TestTexel(255, 255), Pixel(9, 0));
}

}  // namespace

// Spans of every length about the four-column groups and the shortest run the
// groups take, starting on each column of a group, some clipped on the left
// or the right, against the texel the 24.8 interpolation names for each
// column. Faults in where the groups start, stop or step show up here.
TEST_F(RasterTest, EveryColumnOfAGroupedSpanGetsItsInterpolatedTexel) {
  struct Ends {
    int32_t xa, xb, ua, ub, va, vb;
  };
  std::vector<Ends> cases;
  for (int32_t width = 1; width <= 21; ++width)
    for (int32_t start = 0; start < 4; ++start)
      cases.push_back({100 + start, 100 + start + width, 3, 250, 200, 7});
  for (const Ends& e : {Ends{-37, 30, 0, 255, 0, 255}, Ends{600, 652, 255, 0, 9, 9},
                        Ends{-5, 700, 17, 201, 255, 0}, Ends{621, 639, 40, 41, 100, 140}})
    cases.push_back(e);
  for (const SpanWriterCase& w : kSpanWriters) {
    if (w.filler.depthCued) continue;  // the cue is checked on its own above
    SCOPED_TRACE(w.filler.name);
    for (const Ends& e : cases) {
      Clear();
      w.span(texture.data(), e.xa, e.xb, 9, 300, 300, e.ua, e.ub, e.va, e.vb);
      const int64_t width = e.xb - e.xa;
      const int64_t du = (e.ub - e.ua) * 256 / width, dv = (e.vb - e.va) * 256 / width;
      for (int64_t x = std::max(e.xa, 0); x <= std::min(e.xb, 639); ++x) {
        const int64_t u = e.ua * 256 + du * (x - e.xa), v = e.va * 256 + dv * (x - e.xa);
        ASSERT_EQ(Pixel(static_cast<int>(x), 9),
                  TestTexel(static_cast<int>(u >> 8), static_cast<int>(v >> 8)))
            << "span " << e.xa << ".." << e.xb << ", column " << x;
      }
      if (e.xa > 0) {
        ASSERT_EQ(Pixel(e.xa - 1, 9), kUntouched);
      }
      if (e.xb < 639) {
        ASSERT_EQ(Pixel(e.xb + 1, 9), kUntouched);
      }
    }
  }
}
