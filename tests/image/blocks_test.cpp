// Cutting blocks out of pictures and drawing them back with a key colour.
#include "image/blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/virtual.h"

namespace {

// `bytes` is the whole result of CutBlockBytes, (w + 1) * (h + 1) + 1. It is signed and 64 bits
// wide because a negative rectangle gives a negative size: w = -5, h = 3 makes -4 * 4 + 1 = -15.
struct SizeCase {
  int32_t x0, y0, x1, y1;
  int64_t bytes;
};

class CutBlockSize : public testing::TestWithParam<SizeCase> {};

TEST_P(CutBlockSize, IsOneRowAndColumnMoreThanTheRectanglePlusOne) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(CutBlockBytes(c.x0, c.y0, c.x1, c.y1), c.bytes);
}

// In the last case w + 1 and h + 1 are both 2^32, so their product 2^64 does not fit int64_t. The
// expected -1 stands for that; a wrapped product would give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutBlockSize,
    testing::Values(SizeCase{10, 20, 14, 23, 5 * 4 + 1},  // w 4, h 3
                    SizeCase{7, 2, 7, 9, 8 * 1 + 1},      // x1 = x0: (h + 1) x 1 + 1
                    SizeCase{3, 5, 9, 5, 6 + 2},          // y1 = y0: w + 2
                    SizeCase{4, 4, 4, 4, 2},              // empty
                    SizeCase{0, 0, -5, 3, 4 * -4 + 1},    // negative: cannot be had
                    SizeCase{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, -1}));  // beyond 64 bits

// The factor 13 is odd, so 256 neighbouring bytes within a row of 640 all differ, and `i / 640`
// shifts the pattern from one such row to the next. A copy that is off by a column or a row
// therefore shows up as wrong values.
std::vector<uint8_t> Picture(int stride, int rows) {
  std::vector<uint8_t> picture(static_cast<size_t>(stride) * rows);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 13 + i / 640);
  return picture;
}

TEST(CutBlock, CopiesTheRectangleRowByRowAtWidthStride) {
  const std::vector<uint8_t> source = Picture(16, 8);
  uint8_t* block = nullptr;
  CutBlock(source.data(), 16, &block, 3, 2, 9, 5);
  ASSERT_NE(block, nullptr);
  // The block is packed at w = 6 bytes per row while the source keeps its stride of 16. For i = 1,
  // j = 2, block[8] must equal source[3 * 16 + 5], the byte at 53.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(block[i * 6 + j], source[(2 + i) * 16 + 3 + j]) << i << "," << j;
  std::free(block);
}

TEST(CutBlock, ARectangleOfNoWidthOrHeightCopiesNothing) {
  // The source is never read, so there need not be one.
  for (auto [x1, y1] : {std::pair{5, 9}, std::pair{9, 5}}) {
    uint8_t* block = nullptr;
    CutBlock(nullptr, 640, &block, 5, 5, x1, y1);
    // An empty rectangle still gets a block: w = 0, h = 4 asks for 1 * 5 + 1 = 6 bytes, which the
    // caller has to free.
    ASSERT_NE(block, nullptr);
    std::free(block);
  }
}

struct ExitTaken {
  int code;
};

// Throwing carries control out of CutBlock and back to the test, where a real exit would end the
// whole test process.
[[noreturn]] void ThrowExit(int code) { throw ExitTaken{code}; }

TEST(CutBlock, ABlockThatCannotBeAllocatedEndsInTextModeWithCode3) {
  PlatformUse(&VirtualBackend);
  VirtualConfigure({});
  ASSERT_TRUE(PlatformOpenScreen());
  SetExitHandler(ThrowExit);
  testing::internal::CaptureStdout();
  int code = 0;
  uint8_t* block = nullptr;
  try {
    CutBlock(nullptr, 640, &block, 0, 0, -5, 3);
  } catch (const ExitTaken& exit) {
    code = exit.code;
  }
  std::string out = testing::internal::GetCapturedStdout();
  // The handler is taken out before the checks, so that no later exit throws ExitTaken outside the
  // `try` above.
  SetExitHandler(nullptr);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(out, "Error: Can not allocate memory\n");
  EXPECT_FALSE(PlatformScreenOpen());
  EXPECT_EQ(block, nullptr);
}

class PutBlockKey : public testing::TestWithParam<int32_t> {};

// Cut from one frame and drawn at the same place into another, a block
// reproduces the rectangle except where it holds the key.
TEST_P(PutBlockKey, ReproducesTheRectangleLessTheKeyColour) {
  const int32_t key = GetParam();
  const int x0 = 100, y0 = 50, x1 = 163, y1 = 91;
  std::vector<uint8_t> source = Picture(640, 300);
  // The two planted pixels lie inside the rectangle, at (104, 53) and (106, 55), so keys 0 and 17
  // are sure to have something to leave out.
  source[(y0 + 3) * 640 + x0 + 4] = 0;
  source[(y0 + 5) * 640 + x0 + 6] = 17;
  uint8_t* block = nullptr;
  CutBlock(source.data(), 640, &block, x0, y0, x1, y1);
  std::vector<uint8_t> target(640 * 300, 0xEE);
  PutBlockKeyed(target.data(), block, x0, y0, x1, y1, key);
  std::free(block);
  int kept = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 640; ++x) {
      const uint8_t v = source[y * 640 + x];
      const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
      // `v` is compared as an int, so a key outside 0 to 255 leaves nothing out. If the drawing
      // code cut the key to a byte, 256 would become 0 and the planted 0 would be missing from the
      // target.
      const bool drawn = inside && v != key;
      kept += inside && !drawn;
      ASSERT_EQ(target[y * 640 + x], drawn ? v : 0xEE) << x << "," << y;
    }
  // Keys 0 and 17 occur in the rectangle; 256 and -1 match no byte.
  EXPECT_EQ(kept > 0, key == 0 || key == 17);
}

INSTANTIATE_TEST_SUITE_P(Keys, PutBlockKey, testing::Values(0, 17, 256, -1));

TEST(PutBlockKeyed, ARectangleOfNoHeightDrawsNothing) {
  std::vector<uint8_t> target(640 * 4, 0xEE);
  const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  PutBlockKeyed(target.data(), block, 0, 2, 4, 2, 256);
  // Here the height is 1 - 3 = -2. Key 256 rules out that pixels are missing merely because they
  // matched the key.
  PutBlockKeyed(target.data(), block, 0, 3, 4, 1, 256);
  EXPECT_EQ(target, std::vector<uint8_t>(640 * 4, 0xEE));
}

struct BlockCase {
  const char* name;
  int x0, y0, x1, y1;
};

TEST(PutBlock, CopiesEveryByteOfEachRowAndNothingElse) {
  const BlockCase cases[] = {
      {"credit band", 0, 134, 640, 166},  {"animation frame", 439, 139, 468, 161},
      {"one byte", 5, 7, 6, 8},           {"no rows", 10, 10, 20, 10},
      {"negative height", 10, 10, 20, 5}, {"no columns", 10, 10, 10, 20},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = c.x1 - c.x0, h = c.y1 - c.y0;
    // A negative height makes w * h negative, -50 for 10 x -5, which would turn into a huge
    // size_t. The minimum of 1 also keeps a real byte behind `data()` when the area is 0.
    std::vector<uint8_t> block(static_cast<size_t>(std::max(w * h, 1)));
    // The values run from 1 to 253 and skip 0, the frame's background, so a drawn byte can't be
    // mistaken for an untouched one. The period of 253 doesn't divide 640, so neighbouring rows of
    // the credit band differ.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i % 253 + 1);
    std::vector<uint8_t> frame(640 * 300, 0);
    PutBlock(frame.data(), block.data(), c.x0, c.y0, c.x1, c.y1);
    for (int r = 0; r < 300; ++r) {
      for (int col = 0; col < 640; ++col) {
        const bool inside = w > 0 && r >= c.y0 && r < c.y1 && col >= c.x0 && col < c.x1;
        const uint8_t want = inside ? block[(r - c.y0) * w + col - c.x0] : 0;
        ASSERT_EQ(frame[640 * r + col], want) << "row " << r << ", column " << col;
      }
    }
  }
}

}  // namespace
