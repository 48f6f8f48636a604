// The sound layer as the programs use it: the error exits of a run with a
// bad "treo2.xm", the WAV of a virtual run, and the real show under a
// virtual X server with SDL's dummy audio.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
  // The pictures are there, so the folder is the show's data folder even
  // without the module; a copy of the tool away from the build's data
  // finds no other.
  for (const Case& c : cases) {
    TempDir dir;
    CopyShowData(dir.path);
    unlink((dir.path + "/treo2.xm").c_str());
    if (c.module && std::string(c.module) == "fifo")
      ASSERT_EQ(mkfifo((dir.path + "/treo2.xm").c_str(), 0600), 0);
    else if (c.module)
      dir.Write(c.module, c.bytes);
    ProcessResult r = RunProcess({LoneBinary("demo-tool", dir.path), "run"}, {dir.path, {}, 60});
    EXPECT_EQ(r.exitCode, 255) << c.what;
    EXPECT_EQ(r.err, c.message) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

// A module padded past 64 MiB (sparse, so the disk holds little of it) is
// refused as it stands, before its bytes are read into memory.
TEST(ToolRun, AModuleOver64MiBIsRefusedWithoutBeingRead) {
  for (off_t size : {(off_t{64} << 20) + 1, off_t{2} << 30}) {
    TempDir dir;
    CopyShowData(dir.path);
    dir.Write("treo2.xm", BuildXmFixture().bytes);
    ASSERT_EQ(truncate((dir.path + "/treo2.xm").c_str(), size), 0);
    int out = open("/dev/null", O_WRONLY);
    int err = open((dir.path + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = SpawnProcess({BinaryPath("demo-tool"), "run"}, {dir.path, {}, 60}, out, err);
    close(out);
    close(err);
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
    const std::string message = ReadFileBytes(dir.path + ".err");
    std::remove((dir.path + ".err").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << size;
    EXPECT_EQ(WEXITSTATUS(status), 255) << size;
    EXPECT_EQ(message, "MIDAS Error: Invalid module file\n") << size;
    EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "kB at most, for " << size << " bytes";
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
