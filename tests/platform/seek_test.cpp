// The seek's own rules, without a show: how a target is written on the
// command line, how the keys move a seek that is already running, and the
// clock the core sees while it runs.
#include "platform/seek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/seek_keys.h"

namespace {

TEST(SeekTime, ReadsRefreshesAndTimesToTheRefresh) {
  struct Case {
    const char* text;
    bool ok;
    int64_t refresh;
  };
  const Case cases[] = {
      {"0", true, 0},       {"1234", true, 1234},  {"1:23.5", true, 5845}, {"83.5s", true, 5845},
      {"0:00.01", true, 0}, {"0:00.02", true, 1},  {"2:16.4", true, 9548}, {"60:00", true, 252000},
      {"5s", true, 350},    {"", false, 0},        {"1.5", false, 0},      {"-5", false, 0},
      {"1:", false, 0},     {":30", false, 0},     {"1:2x", false, 0},     {"1:23.", false, 0},
      {"s", false, 0},      {"1:00:00", false, 0},
  };
  for (const Case& c : cases) {
    int64_t refresh = -1;
    EXPECT_EQ(SeekParseTime(c.text, &refresh), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(refresh, c.refresh) << c.text;
    }
  }
  EXPECT_EQ(SeekTimeText(0), "0:00.0");
  EXPECT_EQ(SeekTimeText(5845), "1:23.5");
  EXPECT_EQ(SeekTimeText(9912), "2:21.6");
}

// Every move has its one row, and a scripted code above the show's keys
// (0 to 255) that names only that row; the page hands its keys back by
// their place in the list it was given, which is the table's order.
TEST(SeekKeys, EveryMoveHasOneRowAndEachBackendsKey) {
  const SeekMove moves[] = {SeekMove::kForward, SeekMove::kBack, SeekMove::kNextStep,
                            SeekMove::kPreviousStep, SeekMove::kStart};
  ASSERT_EQ(kSeekKeyCount, static_cast<int>(std::size(moves)));
  std::string pageKeys;
  for (int i = 0; i < kSeekKeyCount; ++i) {
    const SeekKey& key = kSeekKeys[i];
    EXPECT_EQ(&SeekKeyFor(key.move), &key) << "a move has one row";
    EXPECT_GT(key.scripted, 255);
    EXPECT_EQ(SeekKeyScripted(key.scripted), &key);
    EXPECT_TRUE(key.windowKey && *key.windowKey && key.pageKey && *key.pageKey);
    if (i) pageKeys += ' ';
    pageKeys += key.pageKey;
  }
  for (SeekMove move : moves) EXPECT_EQ(SeekKeyFor(move).move, move);
  EXPECT_EQ(SeekKeyScripted(kKeyPause), nullptr);
  EXPECT_EQ(SeekKeyScripted(kKeyEscape), nullptr);
  EXPECT_EQ(SeekPageKeys(), pageKeys);
}

int64_t resumedAt = -1;
int ticksRun = 0;

// Waits until the seek arrives: the refreshes it took.
int64_t RunToTarget() {
  int64_t waits = 0;
  while (SeekWaitRetrace()) ++waits;
  return waits;
}

class SeekRules : public testing::Test {
 protected:
  void SetUp() override {
    resumedAt = -1;
    ticksRun = 0;
    SeekSetShow({});
    SeekAttach({0, [](int64_t refresh) { resumedAt = refresh; }, nullptr});
    SeekSetRefreshCallback([] { ++ticksRun; });
  }
  void TearDown() override {
    RunToTarget();
    SeekSetRefreshCallback(nullptr);
    SeekAttach({});
  }
};

TEST_F(SeekRules, ArrivesAtItsTargetHavingRunTheTimerForEveryRefresh) {
  SeekTo({1000, 0}, 300);
  EXPECT_TRUE(SeekRunning());
  EXPECT_FALSE(SeekRewindPending());
  EXPECT_EQ(RunToTarget(), 700);
  EXPECT_FALSE(SeekRunning());
  EXPECT_EQ(resumedAt, 1000);
  EXPECT_EQ(ticksRun, 700);
}

// A key while a seek runs moves its target, not the refresh it passes.
TEST_F(SeekRules, KeysWhileSeekingMoveTheTarget) {
  SeekTo({1000, 0}, 0);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(SeekWaitRetrace());
  SeekBy(SeekMove::kForward, 0, 0);
  EXPECT_FALSE(SeekRewindPending());
  SeekBy(SeekMove::kBack, 0, 0);
  SeekBy(SeekMove::kBack, 0, 0);
  EXPECT_TRUE(SeekRewindPending()) << "300 is behind the 500 passed";
  SeekBy(SeekMove::kForward, 0, 0);
  EXPECT_FALSE(SeekRewindPending()) << "1000 is ahead again";
  EXPECT_EQ(RunToTarget(), 500);
  EXPECT_EQ(resumedAt, 1000);
}

// Without a seek the keys move from the refresh shown; behind it, the show
// starts again and the seek then runs from refresh 0.
TEST_F(SeekRules, AJumpBackRewindsAndRunsFromTheStart) {
  SeekBy(SeekMove::kBack, 2001, 2000);
  EXPECT_TRUE(SeekRewindPending());
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(SeekWaitRetrace()) << "the step in progress runs out";
  SeekRewound();
  EXPECT_EQ(SeekRefresh(), 0);
  EXPECT_EQ(RunToTarget(), 1300);
  EXPECT_EQ(resumedAt, 1300);
}

// A tick read inside a wait loop is a refresh, at 18.2065 ticks a second,
// wrapping at midnight from the host's start.
TEST_F(SeekRules, TicksFollowTheSeeksRefreshes) {
  SeekAttach({kBiosTicksPerDay - 300, [](int64_t refresh) { resumedAt = refresh; }, nullptr});
  SeekTo({7000, 0}, 0);
  uint32_t ticks = 0;
  ASSERT_TRUE(SeekReadTicks(false, &ticks));
  EXPECT_EQ(ticks, kBiosTicksPerDay - 300);
  for (int i = 0; i < 700; ++i) ASSERT_TRUE(SeekReadTicks(true, &ticks));
  EXPECT_EQ(SeekRefresh(), 700);
  EXPECT_EQ(ticks, kBiosTicksPerDay - 300 + 182);
  for (int i = 0; i < 700; ++i) ASSERT_TRUE(SeekReadTicks(true, &ticks));
  EXPECT_EQ(ticks, 64u) << "364 ticks on, past midnight";
}

// Which refreshes a seek draws: none far from its landing, every one near
// it, since the landing shows the frame drawn in the refresh before it.
// Returns the refreshes, counted from the seek's start, that drew.
std::vector<int64_t> DrawnRefreshes() {
  std::vector<int64_t> drawn;
  for (int64_t i = 0;; ++i) {
    if (!DrawingUnseen()) drawn.push_back(i);
    if (!SeekWaitRetrace()) return drawn;
  }
}

TEST_F(SeekRules, OnlyTheRefreshesJustBeforeTheLandingAreDrawn) {
  EXPECT_FALSE(DrawingUnseen()) << "no seek runs";
  SeekTo({1000, 0}, 0);
  const std::vector<int64_t> drawn = DrawnRefreshes();
  ASSERT_FALSE(drawn.empty());
  EXPECT_LE(drawn.size(), 10u);
  EXPECT_EQ(drawn.back(), 1000) << "the landing's own frame, shown after it";
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 999), drawn.end()) << "the frame it shows";
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], drawn[i - 1] + 1);
  EXPECT_FALSE(DrawingUnseen()) << "the seek has ended";
}

// A step target draws every frame of that step and none before it; the step
// that runs out before a rewind is never drawn; an unseen run never draws.
int runningStep = 0;
int visibleStep = 0;

TEST_F(SeekRules, AStepTargetDrawsThatStepOnlyAndARewindDrawsNothing) {
  SeekSetShow({3, [] { return visibleStep; }, nullptr, [] { return runningStep; }});
  runningStep = visibleStep = 1;
  SeekTo({0, 2}, 100);
  EXPECT_TRUE(DrawingUnseen());
  ASSERT_TRUE(SeekWaitRetrace());
  runningStep = 2;
  EXPECT_FALSE(DrawingUnseen()) << "the step's first frame is drawn before it is visible";
  visibleStep = 2;
  EXPECT_FALSE(SeekWaitRetrace());

  SeekTo({0, 0}, 500);
  ASSERT_TRUE(SeekRewindPending());
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(DrawingUnseen());
    ASSERT_TRUE(SeekWaitRetrace());
  }
  SeekRewound();
  EXPECT_FALSE(DrawingUnseen()) << "the target is the show's first refresh";
  RunToTarget();

  SeekSetRunUnseen(true);
  EXPECT_TRUE(DrawingUnseen());
  SeekSetRunUnseen(false);
  EXPECT_FALSE(DrawingUnseen());
}

}  // namespace
