// The virtual machine's clock: retraces, the BIOS tick counter and keys.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "platform/virtual.h"
#include "video/video.h"

namespace {

int ticksSeen = 0;
void CountTick() { ++ticksSeen; }

class VirtualTime : public testing::Test {
 protected:
  void Start(VirtualConfig config = {}) {
    PlatformUse(&VirtualBackend);
    VirtualConfigure(config);
    ASSERT_TRUE(PlatformOpenScreen());
  }
  // The test's capture sink dies with the test body: drop it before the
  // screen closes, since closing captures one last refresh.
  void TearDown() override {
    VirtualConfigure({});
    PlatformStopRefreshTimer();
    PlatformCloseScreen();
  }
};

TEST_F(VirtualTime, AWaitEnteredDuringARetraceTakesTheNextOne) {
  Start();
  PlatformWaitRetrace();
  EXPECT_EQ(VirtualRefresh(), 1u);
  PlatformWaitRetrace();  // still inside the retrace just begun
  EXPECT_EQ(VirtualRefresh(), 2u);
}

TEST_F(VirtualTime, ASlowMachineTakesSeveralRefreshesPerWait) {
  VirtualConfig config;
  config.refreshesPerFrame = 3;
  Start(config);
  PlatformWaitRetrace();
  EXPECT_EQ(VirtualRefresh(), 3u);
}

TEST_F(VirtualTime, TheRefreshTimerFiresOncePerRefresh) {
  Start();
  ticksSeen = 0;
  PlatformStartRefreshTimer(CountTick);
  for (int i = 0; i < 5; ++i) PlatformWaitRetrace();
  EXPECT_EQ(ticksSeen, 5);
}

TEST_F(VirtualTime, OnlyRepeatedTickReadsAdvanceTime) {
  Start();
  uint32_t start = PlatformReadTicks();  // noting the counter costs nothing
  EXPECT_EQ(VirtualRefresh(), 0u);
  int reads = 0;
  while (BiosTicksElapsed(start, PlatformReadTicks()) < 95) ++reads;
  // 95 ticks at 18.2065 per second are 365.3 refreshes at 70 per second.
  EXPECT_EQ(VirtualRefresh(), 366u);
  EXPECT_EQ(reads, 365);
}

TEST_F(VirtualTime, AWaitAcrossMidnightLastsItsFullLength) {
  VirtualConfig config;
  config.startTicks = kBiosTicksPerDay - 10;
  Start(config);
  uint32_t start = PlatformReadTicks();
  uint32_t now = start;
  while (BiosTicksElapsed(start, now) < 95) now = PlatformReadTicks();
  EXPECT_LT(now, 90u);  // the counter went back to 0 on the way
  EXPECT_EQ(VirtualRefresh(), 366u);
}

struct Elapsed {
  uint32_t start, now, ticks;
};

class TickWrap : public testing::TestWithParam<Elapsed> {};

TEST_P(TickWrap, MeasuresAcrossMidnight) {
  EXPECT_EQ(BiosTicksElapsed(GetParam().start, GetParam().now), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Cases, TickWrap,
                         testing::Values(Elapsed{100, 195, 95},
                                         Elapsed{kBiosTicksPerDay - 10, 85, 95},
                                         Elapsed{kBiosTicksPerDay - 1, 0, 1}, Elapsed{5, 5, 0}));

TEST_F(VirtualTime, ScriptedKeysWaitFromTheirRefreshOn) {
  VirtualConfig config;
  config.keys = {{2, 'a'}, {2, kKeyEscape}};
  Start(config);
  PlatformWaitRetrace();
  EXPECT_FALSE(PlatformKeyWaiting());
  PlatformWaitRetrace();
  ASSERT_TRUE(PlatformKeyWaiting());
  EXPECT_EQ(PlatformReadKey(), 'a');
  EXPECT_EQ(PlatformReadKey(), kKeyEscape);
  EXPECT_FALSE(PlatformKeyWaiting());
}

TEST_F(VirtualTime, CaptureSeesWhatWasCopiedDuringTheRefresh) {
  std::vector<uint8_t> seen;
  VirtualConfig config;
  config.capture = [&seen](uint32_t, const uint8_t* screen, const uint8_t*) {
    seen.push_back(screen[32000]);
  };
  Start(config);
  Lfb = PlatformScreen();
  std::vector<uint8_t> frame(kFrameBytes, 7);
  PresentFrame(frame.data());  // refresh 0 ends with the old screen, refresh 1 shows the frame
  frame.assign(kFrameBytes, 9);
  PresentFrame(frame.data());
  EXPECT_EQ(seen, (std::vector<uint8_t>{0, 7}));
}

}  // namespace

namespace {

// A capture may reuse what it made of the refresh before when the version
// has not moved; every way the program changes what is shown must move it.
TEST_F(VirtualTime, ScreenVersionMovesWithEveryChangeToWhatIsShown) {
  std::vector<uint64_t> versions;
  VirtualConfig config;
  config.capture = [&versions](uint32_t, const uint8_t*, const uint8_t*) {
    versions.push_back(PlatformScreenVersion());
  };
  Start(config);
  Lfb = PlatformScreen();
  std::vector<uint8_t> frame(kFrameBytes, 7);
  PlatformWaitRetrace();
  PlatformWaitRetrace();          // nothing changed
  CopyToFrameBand(frame.data());  // a slide's copy
  PlatformWaitRetrace();
  SetDacEntry(3, 1, 2, 3);
  PlatformWaitRetrace();
  ClearScreen();
  PlatformWaitRetrace();
  PresentFrame(frame.data());  // its copy shows from the refresh after
  PlatformWaitRetrace();
  PlatformReadTicks();
  PlatformReadTicks();  // a slide's wait: one more refresh, nothing changed
  ASSERT_EQ(versions.size(), 8u);
  EXPECT_EQ(versions[0], versions[1]);
  for (size_t i : {2, 3, 4, 6}) EXPECT_NE(versions[i - 1], versions[i]) << i;
  EXPECT_EQ(versions[5], versions[4]);
  EXPECT_EQ(versions[7], versions[6]);
}

}  // namespace
