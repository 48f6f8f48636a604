// The show as a whole, played by demo-tool in virtual time on the build's
// data: it runs to the closing message through every step of the show's
// table (demo/show_sequence.cpp) in its order, and ESC
// ends it only in a scene that polls for keys, with that scene's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "tests/support/process.h"
#include "tests/support/timeline.h"

namespace {

const char kClosingStart[] =
    "KELP IS SEARCHING FOR A MUSICIAN!\n\nIf you've got the tallent,\ncontact us at:  ";

// demo-tool in the build's data, with time for the whole show.
const ProcessOptions kInData{DEMO_DATA_DIR, {}, 600};

// The closing message goes to standard error there: standard output holds
// the table's rows and nothing else.
TEST(WholeShow, RunsEveryStepOfItsTableInOrderToTheClosingMessage) {
  const ProcessResult run = RunDemoTool({"timeline"}, kInData);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find(kClosingStart), 0u) << run.err;
  const std::vector<TimelineStep> steps = ParseTimeline(run.out);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), kShowStepCount) << run.out;
  ASSERT_EQ(steps.size(), static_cast<size_t>(kShowStepCount)) << run.out;
  long long previousLast = 0;
  for (int i = 0; i < kShowStepCount; ++i) {
    SCOPED_TRACE(ShowSteps[i].name);
    EXPECT_EQ(steps[i].step, i + 1);
    EXPECT_EQ(steps[i].name, ShowSteps[i].name);
    EXPECT_GE(steps[i].first, previousLast) << "each step shows after the one before";
    EXPECT_GT(steps[i].last, steps[i].first);
    previousLast = steps[i].last;
  }
  // The scenes whose length is their frame count.
  EXPECT_EQ(steps[6].frames, 404);
  EXPECT_EQ(steps[10].frames, 200 + 600 + 301);
  EXPECT_EQ(steps[11].frames, 1901);
}

// One ESC case: the steps played, the keys injected (code@refresh), and
// what the run must show.
struct KeyCase {
  const char* name;
  const char* steps;
  const char* keys;
  int exitCode;
  bool closingMessage;          // the show ran to its end
  int fullStep = 0;             // a step that ran whole before the abort, or 0
  long long fullFrames = 0;     // the frames it presented
  long long fullRefreshes = 0;  // at least this many refreshes on screen (0: not checked)
  int abortedStep = 0;          // the step that read ESC, when its frames are checked
  long long abortedFrames = 0;  // the frames it presented before
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name << ": steps " << c.steps << ", keys " << c.keys << ", exit " << c.exitCode;
}

// A key waits from its refresh on; a polling scene reads one per frame. The
// boat on water, the first two phases of the bubbles, the credits and the
// dome poll; the slides, the pattern, the mosaic and the bubbles' return
// leave ESC queued for the next scene that polls.
const KeyCase kKeys[] = {
    {"BoatOnWaterEscExitsZero", "3", "27@100", 0, false},
    {"BoatOnWaterDropsOtherKeys", "3", "65@100", 0, true, 3, 1651},
    {"DepartureEscExitsOne", "6", "27@100", 1, false},
    {"InterludeEscExitsOne", "6", "27@600", 1, false},
    {"PatternLeavesEscForTheBubbles", "5,6", "27@100", 1, false, 5, 351, 0, 6, 0},
    {"ReturnLeavesEscForTheCredits", "6,7", "27@1500", 1, false, 6, 1951, 0, 7, 0},
    {"CreditsEscExitsOne", "7", "27@1", 1, false},
    {"CreditsDropOtherKeys", "7", "32@1,65@2", 0, true, 7, 404},
    {"CreditsReadEscAfterAnotherKey", "7", "32@1,27@1", 1, false},
    {"DomeEscExitsOne", "12", "27@1", 1, false},
    {"MosaicLeavesEscForTheDome", "11,12", "27@1", 1, false, 11, 1101, 0, 12, 0},
    {"SlideLeavesEscForTheCredits", "4,7", "27@1", 1, false, 4, 0, 366, 7, 0},
    {"LastSlideNeverReadsEsc", "13", "27@1", 0, true, 13, 0, 366},
};

class ShowKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ShowKeys, EndTheShowOnlyWhereAScenePolls) {
  const KeyCase& c = GetParam();
  const ProcessResult run =
      RunDemoTool({"timeline", "--steps", c.steps, "--keys", c.keys}, kInData);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_EQ(run.err.find(kClosingStart) != std::string::npos, c.closingMessage) << run.err;
  std::vector<TimelineStep> steps(kShowStepCount + 1);
  for (const TimelineStep& s : ParseTimeline(run.out)) {
    ASSERT_TRUE(s.step >= 1 && s.step <= kShowStepCount) << "step " << s.step << " of " << run.out;
    steps[s.step] = s;
  }
  if (c.fullStep) {
    const TimelineStep& full = steps[c.fullStep];
    EXPECT_EQ(full.frames, c.fullFrames) << "step " << c.fullStep;
    if (c.fullRefreshes) {
      EXPECT_GE(full.last - full.first + 1, c.fullRefreshes);
    }
  }
  if (c.abortedStep) {
    EXPECT_EQ(steps[c.abortedStep].frames, c.abortedFrames) << "step " << c.abortedStep;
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

// The fills are shared out among threads in bands of rows; every refresh of
// the show must come out the same for any count, including counts that do
// not divide the rows evenly. The count asked for must also be the one used.
TEST(FillThreads, EveryRefreshIsTheSameForAnyThreadCount) {
  const ProcessResult serial = RunDemoTool({"hashes", "--threads", "1"}, kInData);
  ASSERT_EQ(serial.exitCode, 0) << serial.err;
  for (const char* threads : {"2", "3", "8"}) {
    const ProcessResult banded = RunDemoTool({"hashes", "--threads", threads}, kInData);
    EXPECT_EQ(banded.exitCode, 0) << banded.err;
    EXPECT_TRUE(banded.out == serial.out) << threads << " threads change the pictures";
  }
  const ProcessResult fromEnvironment =
      RunDemoTool({"bench", "--steps", "12"}, {DEMO_DATA_DIR, {{"DEMO_THREADS", "3"}}});
  EXPECT_NE(fromEnvironment.out.find("with 3 fill threads"), std::string::npos)
      << fromEnvironment.out;
  const ProcessResult fromOption = RunDemoTool({"bench", "--steps", "12", "--threads", "2"},
                                               {DEMO_DATA_DIR, {{"DEMO_THREADS", "3"}}});
  EXPECT_NE(fromOption.out.find("with 2 fill threads"), std::string::npos) << fromOption.out;
}
