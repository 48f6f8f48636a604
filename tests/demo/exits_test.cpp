// The program's early ends and its normal end, as a user sees them: the
// message, the stream it goes to and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/abort.h"
#include "platform/abort.h"
#include "platform/backend.h"
#include "platform/virtual.h"
#include "tests/support/pcx_fixture.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "video/video.h"

namespace {

const char kClosing[] =
    "KELP IS SEARCHING FOR A MUSICIAN!\n\nIf you've got the tallent,\ncontact us at:  %s or %s\n";

// Fills the two contact places of kClosing in order. The buffer holds 511 characters and longer
// text would be cut, which the short addresses used here do not reach.
std::string Closing(const std::string& first, const std::string& second) {
  char text[512];
  std::snprintf(text, sizeof text, kClosing, first.c_str(), second.c_str());
  return text;
}

// The show's data with a plain first slide, so one step can run without
// depending on how the generated pictures look.
void PrepareShowDir(const TempDir& dir) {
  CopyShowData(dir.path);
  std::vector<uint8_t> pixels(640 * 300);
  // Each row is the same ramp: columns 0 to 2 get 0 and column 639 gets 213. The file replaces the
  // copied begin.pcx, so it must be written after the copy.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 640 / 3);
  dir.Write("PICS/begin.pcx", MakePcx(640, 300, pixels));
}

// The value for DEMO_INJECT_FAILURE and the whole of standard output it must lead to, compared
// exactly, spaces and line ends included.
struct StartFailure {
  const char* inject;
  const char* out;
};

class StartFailures : public testing::TestWithParam<StartFailure> {};

TEST_P(StartFailures, WriteTheirMessageAndExitWithOne) {
  TempDir dir;
  PrepareShowDir(dir);
  ProcessResult r = RunDemoTool({"run"}, {dir.path, {{"DEMO_INJECT_FAILURE", GetParam().inject}}});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, GetParam().out);
  EXPECT_EQ(r.err, "");
}

// The last two cases fail at different points but share one message. The inject words are plain
// letters, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailures,
    testing::Values(StartFailure{"display", "Hey! your card doesn't support VESA 2.0 :( \n"},
                    StartFailure{"mode", "Videomode 640x400x8 not found!\n"},
                    StartFailure{"zbuf", "Ditt minne suger!"},
                    StartFailure{"backbuffer", "Ditt minne suger!"}),
    [](const auto& info) { return std::string(info.param.inject); });

TEST(Shutdown, PrintsTheClosingMessageAndExitsWithZero) {
  TempDir dir;
  PrepareShowDir(dir);
  // One step is enough to reach the normal end, where the closing message is printed.
  ProcessResult r = RunDemoTool({"run", "--steps", "1"}, {dir.path});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Closing("kelp@sailing-demo.example.org", "http://sailing-demo.example.org/"));
}

TEST(Shutdown, TakesTheContactAddressesFromTheSettings) {
  TempDir dir;
  PrepareShowDir(dir);
  ProcessResult r = RunDemoTool(
      {"run", "--steps", "1"},
      {dir.path,
       {{"DEMO_CONTACT1", "crew@example.net"}, {"DEMO_CONTACT2", "https://example.net/"}}});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Closing("crew@example.net", "https://example.net/"));
}

TEST(VirtualRun, HashesAreTheSameEveryRun) {
  TempDir dir;
  PrepareShowDir(dir);
  ProcessResult first = RunDemoTool({"hashes", "--steps", "1"}, {dir.path});
  ProcessResult second = RunDemoTool({"hashes", "--steps", "1"}, {dir.path});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // Two empty or very short outputs would also be equal, so more than 3000 characters are required
  // before the comparison counts.
  EXPECT_GT(first.out.size(), 300u * 10);
  EXPECT_EQ(first.out, second.out);
}

// In-process ends: the virtual backend with the screen open, as in a scene.
void OpenVirtualScreen(std::vector<ScriptedKey> keys) {
  VirtualConfig config;
  config.keys = std::move(keys);
  // The backend is chosen and given its keys before InitVideo opens the screen on it.
  PlatformUse(&VirtualBackend);
  VirtualConfigure(config);
  InitVideo();
}

// EXPECT_EXIT runs the statement in a child process, so the exit does not end the test program,
// and matches the pattern against standard error. The inner parentheses keep the comma from
// splitting the macro's arguments.
TEST(FatalErrorDeath, KindOneIsOutOfMemory) {
  EXPECT_EXIT((OpenVirtualScreen({}), FatalError(1)), testing::ExitedWithCode(1),
              "^Can not allocate memory!\n$");
}

TEST(FatalErrorDeath, OtherKindsAreInternalErrors) {
  EXPECT_EXIT((OpenVirtualScreen({}), FatalError(2)), testing::ExitedWithCode(1),
              "^Internal Error\n$");
}

struct AbortCase {
  int key;       // waiting key, or -1 for none
  int exitCode;  // the scene's code
  int expected;  // exit code, or -1 when AbortDemo returns
};

class AbortDemoDeath : public testing::TestWithParam<AbortCase> {};

void AbortOrReturn(const AbortCase& c) {
  std::vector<ScriptedKey> keys;
  // A key of -1 leaves the script empty, so AbortDemo finds nothing waiting.
  if (c.key >= 0) keys.push_back({0, c.key});
  OpenVirtualScreen(keys);
  AbortDemo(c.exitCode);
  // Reached only when AbortDemo returns. 100 is none of the scene codes used below, so a return
  // cannot be mistaken for an exit made by AbortDemo.
  std::exit(100);
}

TEST_P(AbortDemoDeath, EndsOnEscapeWithTheScenesCode) {
  const AbortCase& c = GetParam();
  // Turns the table's -1 into the 100 that AbortOrReturn exits with.
  int expected = c.expected < 0 ? 100 : c.expected;
  EXPECT_EXIT(AbortOrReturn(c), testing::ExitedWithCode(expected), "");
}

// Escape, key 27, is tried with codes 0 and 1 to show that the scene's code is passed on and not a
// fixed one. Another key and no key must both let the scene continue.
INSTANTIATE_TEST_SUITE_P(Cases, AbortDemoDeath,
                         testing::Values(AbortCase{27, 0, 0}, AbortCase{27, 1, 1},
                                         AbortCase{'a', 1, -1}, AbortCase{-1, 1, -1}));

}  // namespace
