// The real-time rules on a fake clock: where a retrace wait returns when it
// is entered mid-refresh, late, paused or while a seek starts; the picture
// shown once a wait; the timer run for every refresh that began; the BIOS
// ticks on the same clock; and what a seek leaves running when it ends.
#include "platform/pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/screen.h"

namespace {

constexpr int64_t kStart = 5000000000;  // the host's clock at refresh 0

struct FakeHost {
  int64_t now = kStart;
  int sleeps = 0;
  std::vector<int64_t> presented;
  std::function<void()> pump;
  int timersStarted = 0;
  int callbacks = 0;
};
FakeHost fake;

// Refresh k begins at start + k / 70 s, rounded up to the nanosecond.
int64_t At(double refreshes) {
  return kStart + static_cast<int64_t>(std::ceil(refreshes * 1000000000.0 / kRefreshesPerSecond));
}

PacerHost Host(bool timerThread) {
  PacerHost host;
  host.now = [] { return fake.now; };
  host.sleepUntil = [](int64_t ns) {
    ++fake.sleeps;
    if (ns > fake.now) fake.now = ns;
  };
  host.present = [](int64_t refresh) { fake.presented.push_back(refresh); };
  host.pump = [] {
    if (fake.pump) fake.pump();
  };
  if (timerThread) {
    host.startTimer = [](void (*)()) { ++fake.timersStarted; };
    host.stopTimer = []() -> int64_t { return -1; };
  }
  return host;
}

class Pacer : public testing::Test {
 protected:
  void SetUp() override {
    fake = FakeHost{};
    PacerUse(Host(false));
    PacerOpen(0);
  }
  void TearDown() override {
    while (SeekWaitRetrace()) {
    }
    PacerStopRefreshTimer();
    PacerResume();
    PacerClose();
  }
};

TEST_F(Pacer, WaitsReturnAtTheNextRefreshThatHasNotBegun) {
  struct Case {
    const char* what;
    double before;      // a wait returned at this refresh first; below 0: none
    double enter;       // the wait is entered at this refresh
    double pausedFor;   // seconds the viewer pauses on entering the wait
    bool seek;          // a seek is asked for on entering the wait
    int64_t returnsAt;  // host time
    int64_t shown;      // the refresh the wait shows the screen as
  };
  const Case cases[] = {
      {"mid-refresh", -1, 3.5, 0, false, At(4), 3},
      {"at a refresh's start: that retrace is not used", -1, 4, 0, false, At(5), 4},
      {"late: the missed refreshes are skipped", 10, 14.2, 0, false, At(15), 10},
      {"early: at least the refresh after the last wait", 10, 9.5, 0, false, At(11), 10},
      {"paused: later by the pause", -1, 5.5, 2, false, At(6) + 2000000000, 5},
      {"a seek asked for: at once", -1, 5.5, 0, true, At(5.5), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake = FakeHost{};
    PacerUse(Host(false));
    PacerOpen(0);
    if (c.before >= 0) {
      fake.now = At(c.before - 0.5);
      PacerWaitRetrace();
      ASSERT_EQ(fake.now, At(c.before));
    }
    fake.now = At(c.enter);
    fake.presented.clear();
    fake.pump = [&c] {
      fake.pump = nullptr;
      if (c.pausedFor > 0) {
        PacerPause();
        fake.now += static_cast<int64_t>(c.pausedFor * 1e9);
        PacerResume();
      }
      if (c.seek) SeekTo({100000, 0}, 0);
    };
    PacerWaitRetrace();
    EXPECT_EQ(fake.now, c.returnsAt);
    EXPECT_EQ(fake.presented, std::vector<int64_t>{c.shown}) << "the screen shown once";
    while (SeekWaitRetrace()) {
    }
  }
}

// Without a timer thread of the host's, the waits run the callback for every
// refresh that began (just before it), however late the wait comes.
TEST_F(Pacer, TheWaitsRunTheTimerForEveryRefreshThatBegan) {
  PacerStartRefreshTimer([] { ++fake.callbacks; });
  PacerWaitRetrace();
  EXPECT_EQ(fake.callbacks, 1);
  fake.now = At(40.2);
  PacerWaitRetrace();
  EXPECT_EQ(fake.callbacks, 41);
  EXPECT_EQ(fake.now, At(41));
  PacerSleepFor(At(3) - kStart);
  EXPECT_EQ(fake.callbacks, 44);
}

// 18.2065 ticks a second from the count at refresh 0, wrapping at midnight,
// and standing still while paused.
TEST_F(Pacer, TicksFollowTheClock) {
  PacerUse(Host(false));
  PacerOpen(kBiosTicksPerDay - 10);
  struct Case {
    int64_t after;  // ns since refresh 0
    uint32_t ticks;
  };
  const Case cases[] = {{0, kBiosTicksPerDay - 10},
                        {54925000, kBiosTicksPerDay - 10},  // just under one tick
                        {54926000, kBiosTicksPerDay - 9},
                        {500000000, kBiosTicksPerDay - 1},
                        {1000000000, 8},  // 18 ticks on, past midnight
                        {10000000000, 172}};
  for (const Case& c : cases) {
    fake.now = kStart + c.after;
    EXPECT_EQ(PacerReadTicks(false), c.ticks) << c.after;
  }
  PacerPause();
  fake.now += 60000000000;
  EXPECT_EQ(PacerReadTicks(false), 172u);
}

// A host that fires the timer itself: the seek takes the timer over for its
// refreshes, and on arrival the picture is shown and the timer goes on; a
// seek that ends because the screen closes leaves nothing running.
PlatformBackend OpenOnly() {
  PlatformBackend backend{};
  backend.name = "pacer test";
  backend.openScreen = [] { return true; };
  backend.closeScreen = [] {};
  return backend;
}

TEST_F(Pacer, ASeekResumesTheTimerOnlyWhileTheScreenIsOpen) {
  static const PlatformBackend backend = OpenOnly();
  const PlatformBackend* before = PlatformCurrent();
  PlatformUse(&backend);
  ASSERT_TRUE(PlatformOpenScreen());
  PacerUse(Host(true));
  PacerOpen(0);
  PacerStartRefreshTimer([] {});
  ASSERT_EQ(fake.timersStarted, 1);

  PacerSeek(SeekMove::kForward);
  ASSERT_TRUE(SeekRunning());
  fake.presented.clear();
  while (SeekWaitRetrace()) {
  }
  EXPECT_EQ(fake.timersStarted, 2) << "the timer goes on from the target";
  EXPECT_EQ(fake.presented, std::vector<int64_t>{kRefreshesPerSkip});
  EXPECT_EQ(PacerRefresh(), kRefreshesPerSkip);

  PacerSeek(SeekMove::kForward);
  ASSERT_TRUE(SeekRunning());
  fake.presented.clear();
  PlatformCloseScreen();
  EXPECT_FALSE(SeekRunning());
  EXPECT_EQ(fake.timersStarted, 2) << "no timer for a show that is shutting down";
  EXPECT_TRUE(fake.presented.empty());
  PlatformUse(before);
}

// The wait a seek lands in shows the landing's picture under the landing's
// refresh, as every later wait shows its own: a page or a screenshot that
// names the refresh it shows names the one the seek went to.
TEST_F(Pacer, TheWaitASeekLandsInShowsTheLandingRefresh) {
  static const PlatformBackend backend = OpenOnly();
  const PlatformBackend* before = PlatformCurrent();
  PlatformUse(&backend);
  ASSERT_TRUE(PlatformOpenScreen());
  for (const SeekTarget& target : {SeekTarget{1, 0}, SeekTarget{2800, 0}}) {
    SCOPED_TRACE(target.refresh);
    PacerSeek(SeekMove::kStart, &target);
    ASSERT_TRUE(SeekRunning());
    fake.presented.clear();
    while (SeekWaitRetrace()) {
    }
    PacerWaitRetrace();
    PacerWaitRetrace();
    EXPECT_EQ(fake.presented,
              (std::vector<int64_t>{target.refresh, target.refresh, target.refresh + 1}));
    EXPECT_EQ(PacerRefresh(), target.refresh + 2) << "the landing's timing is kept";
  }
  PlatformCloseScreen();
  PlatformUse(before);
}

}  // namespace
