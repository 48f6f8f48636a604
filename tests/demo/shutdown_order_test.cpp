// The end of a complete show, in order: the screen goes back to text, the
// music and its frame clock stop, and only then is the closing message
// printed, so it lands on the terminal rather than under the picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "platform/backend.h"
#include "platform/virtual.h"
#include "tests/support/pcx_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

PlatformBackend recording;

void CloseScreenNoting() {
  std::printf("[text mode]\n");
  VirtualBackend.closeScreen();
}

void StopTimerNoting() {
  std::printf("[frame clock stopped]\n");
  VirtualBackend.stopRefreshTimer();
}

[[noreturn]] void RunFirstStepInto(const std::string& dir, const std::string& log) {
  if (chdir(dir.c_str()) != 0 || !std::freopen(log.c_str(), "w", stdout)) std::_Exit(3);
  recording = VirtualBackend;
  recording.closeScreen = CloseScreenNoting;
  recording.stopRefreshTimer = StopTimerNoting;
  PlatformUse(&recording);
  VirtualConfigure({});
  ShowStepMask = 1;
  int code = DemoMain(1);
  std::fflush(stdout);
  std::_Exit(code);
}

TEST(ShutdownOrder, TextModeThenMusicStoppedThenTheClosingMessage) {
  TempDir dir;
  CopyShowData(dir.path);
  dir.Write("PICS/begin.pcx", MakePcx(640, 300, std::vector<uint8_t>(640 * 300, 7)));
  std::string log = dir.path + "/stdout.txt";
  EXPECT_EXIT(RunFirstStepInto(dir.path, log), testing::ExitedWithCode(0), "");
  std::string out = ReadFileBytes(log);
  size_t textMode = out.find("[text mode]");
  size_t stopped = out.find("[frame clock stopped]");
  size_t message = out.find("KELP IS SEARCHING FOR A MUSICIAN!");
  ASSERT_NE(textMode, std::string::npos) << out;
  ASSERT_NE(stopped, std::string::npos) << out;
  ASSERT_NE(message, std::string::npos) << out;
  EXPECT_LT(textMode, stopped);
  EXPECT_LT(stopped, message);
  EXPECT_EQ(out.find("[text mode]", textMode + 1), std::string::npos)
      << "the screen was released twice";
}

}  // namespace
