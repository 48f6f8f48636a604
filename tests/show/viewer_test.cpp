// The viewer's pause in virtual time and demo-tool's command line: a pause
// holds picture, music and clock together and lengthens the run by exactly
// the paused refreshes; options read '--name=value' and names for keys, and
// a fault names the word at fault.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

const ProcessOptions kInData{DEMO_DATA_DIR, {}, 300};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "REFRESH STEP HASH" without the refresh.
std::string StepAndHash(const std::string& line) { return line.substr(line.find(' ')); }

TEST(ViewerPause, HoldsThePictureAndLengthensTheRunByThePause) {
  const ProcessResult plain = RunDemoTool({"hashes", "--steps", "3"}, kInData);
  const ProcessResult paused =
      RunDemoTool({"hashes", "--steps", "3", "--keys", "pause@1000,pause@1100"}, kInData);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  ASSERT_EQ(paused.exitCode, 0) << paused.err;
  const std::vector<std::string> a = Lines(plain.out), b = Lines(paused.out);
  ASSERT_GT(a.size(), 1100u);
  ASSERT_EQ(b.size(), a.size() + 100);
  for (size_t r = 0; r < 1000; ++r) ASSERT_EQ(b[r], a[r]) << "before the pause";
  for (size_t r = 1000; r < 1100; ++r) ASSERT_EQ(StepAndHash(b[r]), StepAndHash(a[999])) << r;
  for (size_t r = 1000; r < a.size(); ++r)
    ASSERT_EQ(StepAndHash(b[r + 100]), StepAndHash(a[r])) << "after the pause, refresh " << r;
}

// The music stops for the pause and goes on from where it was: the WAV is the
// plain one with 100 refreshes of silence (630 frames each) at refresh 1000.
TEST(ViewerPause, SilencesTheMusicWithoutMovingItOn) {
  TempDir dir;
  const std::string plainWav = dir.path + "/plain.wav", pausedWav = dir.path + "/paused.wav";
  ASSERT_EQ(RunDemoTool({"run", "--steps", "3", "--wav", plainWav}, kInData).exitCode, 0);
  ASSERT_EQ(RunDemoTool({"run", "--steps=3", "--keys=pause@1000,pause@1100", "--wav=" + pausedWav},
                        kInData)
                .exitCode,
            0);
  const std::string a = ReadFileBytes(plainWav), b = ReadFileBytes(pausedWav);
  const size_t header = 44, perRefresh = 630 * 4, at = header + 1000 * perRefresh,
               gap = 100 * perRefresh;
  ASSERT_EQ(b.size(), a.size() + gap);
  EXPECT_TRUE(a.compare(header, at - header, b, header, at - header) == 0);
  EXPECT_EQ(b.substr(at, gap), std::string(gap, '\0'));
  EXPECT_TRUE(a.compare(at, std::string::npos, b, at + gap, std::string::npos) == 0);
}

// A pause that nothing lifts would never end in virtual time: it ends at once.
TEST(ViewerPause, ALonePauseDoesNotHoldTheRun) {
  const ProcessResult plain = RunDemoTool({"hashes", "--steps", "13"}, kInData);
  const ProcessResult lone =
      RunDemoTool({"hashes", "--steps", "13", "--keys", "pause@10"}, kInData);
  EXPECT_EQ(lone.exitCode, 0);
  EXPECT_EQ(lone.out, plain.out);
}

TEST(ToolCommandLine, ReadsBothFormsAndNamesTheFault) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* err;  // a part of standard error
  };
  const Case cases[] = {
      {{"run", "--steps=3", "--keys=esc@100"}, 0, ""},
      {{"run", "--steps", "3", "--keys", "enter@5,esc@100"}, 0, ""},
      {{"timeline", "extra"}, 2, "demo-tool timeline: unexpected argument 'extra'"},
      {{"hashes", "--steps", "3", "--keys"}, 2, "demo-tool hashes: --keys needs a value"},
      {{"run", "--keys=bogus@1"}, 2, "bad --keys 'bogus@1'"},
      {{"export", "out.y4m", "--scale"}, 2, "demo-tool export: --scale needs a value"},
      {{"help", "nosuch"}, 2, "unknown command 'nosuch'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const ProcessResult r = RunDemoTool(c.args, kInData);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.exitCode == 0) {
      EXPECT_EQ(r.out, "") << "ESC in the boat on water ends the show at once";
    }
  }
}

}  // namespace
