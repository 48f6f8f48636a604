// The sound layer as the programs use it: the error exits of a run with a
// bad "treo2.xm", the WAV of a virtual run, and the real show under a
// virtual X server with SDL's dummy audio.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "tests/sound/terminal.h"
#include "tests/sound/xm_fixture.h"
#include "tests/support/background.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ToolRun, ABadModuleEndsTheRunWithItsMessageAnd255) {
  XmFixture f = BuildXmFixture();
  struct Case {
    const char* what;
    const char* module;  // null: no file; "fifo": a named pipe
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"missing", nullptr, "", "MIDAS Error: File does not exist\n"},
      {"unreadable", "fifo", "", "MIDAS Error: Unable to read file\n"},
      {"not XM", "treo2.xm", "MZ: not a module at all", "MIDAS Error: Invalid module file\n"},
      {"cut in its sample data", "Treo2.XM", f.bytes.substr(0, f.bytes.size() - 50),
       "MIDAS Error: Invalid module file\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.module && std::string(c.module) == "fifo")
      ASSERT_EQ(mkfifo((dir.path + "/treo2.xm").c_str(), 0600), 0);
    else if (c.module)
      dir.Write(c.module, c.bytes);
    ProcessResult r = RunDemoTool({"run"}, {dir.path, {}, 60});
    EXPECT_EQ(r.exitCode, 255) << c.what;
    EXPECT_EQ(r.err, c.message) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

// ESC in the first scene keeps the runs short.
TEST(ToolRun, TheWavHoldsEveryRefreshAndIsTheSameOnEveryRun) {
  TempDir dir;
  CopyShowData(dir.path);
  dir.Write("treo2.xm", BuildXmFixture().bytes);
  std::string first = dir.path + "/first.wav", second = dir.path + "/second.wav";
  ProcessResult hashes =
      RunDemoTool({"hashes", "--keys", "27@800", "--wav", first}, {dir.path, {}, 300});
  ProcessResult run =
      RunDemoTool({"run", "--keys", "27@800", "--wav", second}, {dir.path, {}, 300});
  ASSERT_EQ(hashes.exitCode, run.exitCode) << hashes.err;
  std::string a = ReadFileBytes(first), b = ReadFileBytes(second);
  size_t refreshes = static_cast<size_t>(std::count(hashes.out.begin(), hashes.out.end(), '\n'));
  ASSERT_GT(refreshes, 700u);
  EXPECT_EQ(a.size(), 44 + refreshes * 630 * 4);
  EXPECT_TRUE(a == b) << "the two runs' music differs";
}

TEST(ToolRun, AnUnwritableWavIsASoundError) {
  TempDir dir;
  dir.Write("treo2.xm", BuildXmFixture().bytes);
  ProcessResult r =
      RunDemoTool({"run", "--wav", dir.path + "/no/such/dir.wav"}, {dir.path, {}, 60});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.err, "MIDAS Error: Unable to write file\n");
}

// The real show starts its music through the audio thread and keeps
// playing; a signal ends it through the abort path with the music closed.
TEST(RealShow, PlaysWithTheDummyDriverWithoutASoundError) {
  if (access("/usr/bin/Xvfb", X_OK) != 0)
    GTEST_SKIP() << "Xvfb is needed (scripts/setup.sh installs it)";
  Background server;
  std::string display = StartVirtualX(&server);
  ASSERT_FALSE(display.empty());
  TerminalProcess show =
      StartInTerminal({BinaryPath("demo")}, {{"DISPLAY", display},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"SDL_VIDEODRIVER", "x11"},
                                             {"ASAN_OPTIONS", "detect_leaks=0"}});
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(waitpid(show.pid, nullptr, WNOHANG), 0) << "the show ended early";
  kill(show.pid, SIGTERM);
  EXPECT_EQ(WaitForExit(&show, 20), 128 + SIGTERM) << show.output;
  KillBackground(&server);
  CloseTerminal(&show);
  EXPECT_EQ(show.output.find("MIDAS Error"), std::string::npos) << show.output;
}

}  // namespace
