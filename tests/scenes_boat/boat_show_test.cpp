// The boat scenes inside the show, played by demo-tool in virtual time on
// the test pictures: their lengths in frames and refreshes, the failed table
// allocation, and pixels of the frames they show. Their ESC cases are in the
// show's key table.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "tests/scenes_boat/boat_pictures.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeline.h"

namespace {

// The show's data with the boat scenes' pictures replaced by the test ones.
class BoatShow : public testing::Test {
 protected:
  void SetUp() override {
    CopyShowData(dir.path);
    WriteBoatPictures(dir.path);
  }

  // Step number to its timeline line.
  static std::vector<TimelineStep> StepsByNumber(const std::string& out) {
    std::vector<TimelineStep> steps(14);
    for (const TimelineStep& s : ParseTimeline(out))
      if (s.step >= 1 && s.step <= 13) steps[s.step] = s;
    return steps;
  }

  TempDir dir;
};

struct LengthCase {
  int refreshesPerFrame;
  long long waterFrames, patternFrames, bubblesFrames;
  // From a scene's first visible frame to the next scene's; the bubbles, last
  // in the run, up to the refresh in which their last frame appears.
  long long waterRefreshes, patternRefreshes, bubblesRefreshes;
};

// The boat on water and the pattern are timed by the refresh clock and keep
// their length; the departure and the interlude count frames and double.
constexpr LengthCase kLengths[] = {
    {1, 1651, 351, 244 + 906 + 801, 1651, 351, 244 + 906 + 801},
    {2, 826, 176, 244 + 906 + 401, 1652, 352, 2 * (244 + 906 + 401) - 1},
};

class BoatShowLengths : public BoatShow, public testing::WithParamInterface<LengthCase> {};

TEST_P(BoatShowLengths, FramesAndRefreshesOfEachScene) {
  const LengthCase& c = GetParam();
  const ProcessResult run = RunDemoTool({"timeline", "--steps", "3,5,6", "--refreshes-per-frame",
                                         std::to_string(c.refreshesPerFrame)},
                                        {dir.path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<TimelineStep> steps = StepsByNumber(run.out);
  EXPECT_EQ(steps[3].frames, c.waterFrames);
  EXPECT_EQ(steps[5].frames, c.patternFrames);
  EXPECT_EQ(steps[6].frames, c.bubblesFrames);
  EXPECT_EQ(steps[5].first - steps[3].first, c.waterRefreshes);
  EXPECT_EQ(steps[6].first - steps[5].first, c.patternRefreshes);
  EXPECT_EQ(steps[6].last - steps[6].first + 1, c.bubblesRefreshes);
}

INSTANTIATE_TEST_SUITE_P(RefreshesPerFrame, BoatShowLengths, testing::ValuesIn(kLengths));

TEST_F(BoatShow, PolarTableWithoutMemoryEndsTheShow) {
  for (const char* table : {"polarangle", "polardistance", "patternread"}) {
    const ProcessResult run =
        RunDemoTool({"run", "--steps", "5"}, {dir.path, {{"DEMO_INJECT_FAILURE", table}}});
    EXPECT_EQ(run.exitCode, 1) << table;
    EXPECT_EQ(run.out, "Ditt minne suger!") << table;
  }
}

// The palette indices of the frame band of a demo-tool PNG.
std::vector<int> BandIndices(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> rgb;
  if (png_image_begin_read_from_file(&image, path.c_str())) {
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
  }
  std::vector<int> indices;
  if (image.width != 640 || image.height != 400 || rgb.empty()) return indices;
  for (int p = 50 * 640; p < 350 * 640; ++p)
    indices.push_back(BoatTestColourIndex(rgb[3 * p], rgb[3 * p + 1], rgb[3 * p + 2]));
  return indices;
}

// The water disc spans frame rows 173 to 280 here: its far edge lies near
// row 173 at depth 160, and its depth passes 500 about row 235.
constexpr int kFarRow = 220;
constexpr int kNearRow = 250;

class BoatShowFrames : public BoatShow {
 protected:
  std::vector<int> Frame(const char* steps, long long refresh) {
    const std::string png = dir.path + "/frame.png";
    const ProcessResult run =
        RunDemoTool({"png", std::to_string(refresh), png, "--steps", steps}, {dir.path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return BandIndices(png);
  }
};

// Interlude frame n is visible at refresh 244 + n: bubble 2 (right) shows
// from frame 151, bubble 1 (left) from frame 302.
TEST_F(BoatShowFrames, InterludeBubblesCoverThePictureOnlyWithTheirOwnColours) {
  struct Case {
    long long frame;
    int picture, x0, x1;
  };
  for (const Case& c : {Case{200, 0, 420, 580}, Case{400, 0, 220, 360}}) {
    SCOPED_TRACE(c.frame);
    const std::vector<int> band = Frame("6", 244 + c.frame);
    ASSERT_EQ(band.size(), 192000u);
    int wrong = 0;
    for (int r = 0; r < 300; ++r) {
      for (int col = 0; col < 640; ++col) {
        const bool inside = col >= c.x0 && col < c.x1 && r >= 1 && r < 160;
        const int block = inside ? BubblePixel(c.picture, r, col) : 255;
        const int expected = block == 255 ? InterludePixel(r, col) : block;
        wrong += band[r * 640 + col] != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Frame n of the pattern is visible at refresh n, with the flow s = 6 (n - 1).
TEST_F(BoatShowFrames, PatternCentreShowsRow256PlusFlowColumn0) {
  for (int frame : {1, 2, 3}) {
    SCOPED_TRACE(frame);
    const std::vector<int> band = Frame("5", frame);
    ASSERT_EQ(band.size(), 192000u);
    const int expected = PatternTexel((256 + 6 * (frame - 1)) % 256, 0);
    EXPECT_EQ(band[150 * 640 + 320], expected);
    EXPECT_EQ(band[150 * 640 + 321], expected);
  }
}

// The water texels are all 100: the depth cue darkens them to 0 wherever the
// depth is 500 or less, which is the whole far half of the disc, while the
// near water down to the filler's last row keeps a colour.
TEST_F(BoatShowFrames, DepthCueLeavesTheFarWaterBlack) {
  const std::vector<int> band = Frame("3", 30);
  ASSERT_EQ(band.size(), 192000u);
  int lit = 0, farLit = 0;
  for (int r = 0; r < 300; ++r) {
    for (int c = 0; c < 640; ++c) {
      const bool colour = band[r * 640 + c] != 0;
      if (r <= kFarRow) farLit += colour;
      if (r >= kNearRow && r <= 280) lit += colour;
    }
  }
  EXPECT_EQ(farLit, 0);
  // Nearly all of it: the seams between the water's faces may stay dark.
  EXPECT_GT(lit, (280 - kNearRow + 1) * 640 * 9 / 10);
}

}  // namespace
