// The show as a whole, played by demo-tool in virtual time on the build's
// data: it runs to the closing message through its thirteen steps, and ESC
// ends it only in a scene that polls for keys, with that scene's code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/timeline.h"

namespace {

const char kClosingStart[] =
    "KELP IS SEARCHING FOR A MUSICIAN!\n\nIf you've got the tallent,\ncontact us at:  ";

// demo-tool in the build's data, with time for the whole show.
const ProcessOptions kInData{DEMO_DATA_DIR, {}, 600};

TEST(WholeShow, RunsItsThirteenStepsInOrderToTheClosingMessage) {
  const ProcessResult run = RunDemoTool({"timeline"}, kInData);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const size_t closing = run.out.find(kClosingStart);
  ASSERT_NE(closing, std::string::npos) << run.out;
  const std::vector<TimelineStep> steps = ParseTimeline(run.out.substr(closing));
  const char* const names[] = {"slide begin",
                               "slide cover2",
                               "boat on water",
                               "slide virvel",
                               "boat over polar pattern",
                               "boat and bubbles",
                               "credits vortex",
                               "slide sudden",
                               "slide spott",
                               "slide secret2",
                               "mosaic and swirl",
                               "greetings dome",
                               "slide slut"};
  ASSERT_EQ(steps.size(), 13u) << run.out;
  long long previousLast = 0;
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(steps[i].step, i + 1);
    EXPECT_EQ(steps[i].name, names[i]);
    EXPECT_GE(steps[i].first, previousLast) << "each step shows after the one before";
    EXPECT_GT(steps[i].last, steps[i].first);
    previousLast = steps[i].last;
  }
  // The scenes whose length is their frame count.
  EXPECT_EQ(steps[6].frames, 404);
  EXPECT_EQ(steps[10].frames, 200 + 600 + 301);
  EXPECT_EQ(steps[11].frames, 1901);
}

struct KeyCase {
  const char* name;
  const char* steps;
  const char* keys;
  int exitCode;
  bool closingMessage;  // the show ran to its end
  int fullStep;         // a step that ran whole before the abort, or 0
  long long fullFrames;
  long long fullRefreshes;  // at least this many refreshes on screen (0: not checked)
};

// A key waits from its refresh on; a polling scene reads one per frame.
const KeyCase kKeys[] = {
    {"BoatOnWaterEscExitsZero", "3", "27@1", 0, false, 0, 0, 0},
    {"BoatAndBubblesEscExitsOne", "6", "27@1", 1, false, 0, 0, 0},
    {"CreditsEscExitsOne", "7", "27@1", 1, false, 0, 0, 0},
    {"CreditsDropOtherKeys", "7", "32@1,65@2", 0, true, 7, 404, 0},
    {"CreditsReadEscAfterAnotherKey", "7", "32@1,27@1", 1, false, 0, 0, 0},
    {"DomeEscExitsOne", "12", "27@1", 1, false, 0, 0, 0},
    {"MosaicLeavesEscForTheDome", "11,12", "27@1", 1, false, 11, 1101, 0},
    {"SlideLeavesEscForTheCredits", "4,7", "27@1", 1, false, 4, 0, 366},
    {"LastSlideNeverReadsEsc", "13", "27@1", 0, true, 13, 0, 366},
};

class ShowKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ShowKeys, EndTheShowOnlyWhereAScenePolls) {
  const KeyCase& c = GetParam();
  const ProcessResult run =
      RunDemoTool({"timeline", "--steps", c.steps, "--keys", c.keys}, kInData);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_EQ(run.out.find(kClosingStart) != std::string::npos, c.closingMessage) << run.out;
  if (c.fullStep) {
    const std::vector<TimelineStep> steps = ParseTimeline(run.out);
    ASSERT_EQ(steps.size(), 13u);
    const TimelineStep& full = steps[c.fullStep - 1];
    EXPECT_EQ(full.frames, c.fullFrames);
    if (c.fullRefreshes) {
      EXPECT_GE(full.last - full.first + 1, c.fullRefreshes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ShowKeys, testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowTables, WithoutMemoryTheEffectScenesEndTheShow) {
  for (const char* scene : {"7", "11"}) {
    const ProcessResult run = RunDemoTool(
        {"run", "--steps", scene},
        {DEMO_DATA_DIR, {{"DEMO_INJECT_FAILURE", scene[0] == '7' ? "vortex" : "swirl"}}});
    EXPECT_EQ(run.exitCode, 1) << "step " << scene;
    EXPECT_EQ(run.out, "Ditt minne suger!") << "step " << scene;
  }
}

}  // namespace
