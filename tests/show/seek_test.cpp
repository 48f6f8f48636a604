// Seeking in virtual time, through demo-tool and demo --list-steps: a run
// that seeks to a refresh goes on from there exactly as the plain run does,
// picture and music; the seek keys land where they say, a jump back starts
// the show again as it first ran, and whatever would end the show before
// the target ends it the same way.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeline.h"

namespace {

const ProcessOptions kInData{DEMO_DATA_DIR, {}, 300};
constexpr size_t kWavHeader = 44, kBytesPerRefresh = 630 * 4;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

long long RefreshOf(const std::string& line) { return std::atoll(line.c_str()); }

// The plain run, once for all the tests: its hash lines, WAV and timeline.
struct PlainRun {
  std::vector<std::string> hashes;
  std::string wav;
  std::vector<TimelineStep> steps;
};

const PlainRun& Plain() {
  static const PlainRun run = [] {
    PlainRun plain;
    TempDir dir;
    plain.hashes = Lines(RunDemoTool({"hashes", "--wav", dir.path + "/show.wav"}, kInData).out);
    plain.wav = ReadFileBytes(dir.path + "/show.wav");
    plain.steps = ParseTimeline(RunDemoTool({"timeline"}, kInData).out);
    return plain;
  }();
  return run;
}

// The lines of `seeked` from its `from`-th on are the plain run's from
// refresh `landing` to its end.
void ExpectPlainFrom(const std::vector<std::string>& seeked, size_t from, long long landing) {
  const std::vector<std::string>& plain = Plain().hashes;
  ASSERT_LT(from, seeked.size());
  ASSERT_EQ(RefreshOf(seeked[from]), landing) << seeked[from];
  ASSERT_EQ(seeked.size() - from, plain.size() - static_cast<size_t>(landing));
  for (size_t i = from; i < seeked.size(); ++i)
    ASSERT_EQ(seeked[i], plain[static_cast<size_t>(landing) + i - from]) << "line " << i;
}

TEST(Seek, FromAnyTargetTheRunIsThePlainRunFromThere) {
  const std::vector<TimelineStep>& steps = Plain().steps;
  ASSERT_EQ(steps.size(), static_cast<size_t>(kShowStepCount));
  const long long last = steps.back().last;
  struct Case {
    std::string what;
    long long target;
  };
  std::vector<Case> cases = {
      {"a slide", steps[0].first + 120},
      {"the refresh before a scene's first frame", steps[2].first - 1},
      {"a scene's first frame", steps[2].first},
      {"the last refresh", last},
  };
  for (int step : {3, 5, 6, 7, 11, 12})
    cases.push_back({"the middle of " + steps[step - 1].name,
                     (steps[step - 1].first + steps[step - 1].last) / 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + ", refresh " + std::to_string(c.target));
    ProcessResult run = RunDemoTool({"hashes", "--start-at", std::to_string(c.target)}, kInData);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectPlainFrom(Lines(run.out), 0, c.target);
  }
  ProcessResult past = RunDemoTool({"hashes", "--start-at", "60:00"}, kInData);
  EXPECT_EQ(past.exitCode, 0);
  EXPECT_EQ(past.out, Plain().hashes.back() + "\n") << "past the end the seek arrives at the end";
}

TEST(Seek, TheMusicFromTheTargetOnIsThePlainRunsFromThere) {
  const std::string& plain = Plain().wav;
  for (long long target : {1LL, 3000LL, Plain().steps.back().last}) {
    SCOPED_TRACE(target);
    TempDir dir;
    std::string path = dir.path + "/seek.wav";
    ProcessResult run =
        RunDemoTool({"run", "--start-at", std::to_string(target), "--wav", path}, kInData);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string wav = ReadFileBytes(path);
    size_t from = kWavHeader + static_cast<size_t>(target) * kBytesPerRefresh;
    ASSERT_EQ(wav.size() - kWavHeader, plain.size() - from);
    EXPECT_TRUE(plain.compare(from, std::string::npos, wav, kWavHeader, std::string::npos) == 0);
  }
}

// Each key at refresh 3000 (the boat over a polar pattern, step 5) unless
// told; after it the run is the plain run from the landing refresh.
TEST(Seek, TheKeysLandWhereTheySay) {
  const std::vector<TimelineStep>& steps = Plain().steps;
  struct Case {
    std::string keys;
    size_t linesBefore;  // the refreshes before the key
    long long landing;   // -1: no jump
  };
  // Page Down in the last step has no step to go to.
  const long long inLastStep = steps.back().first + 50;
  const Case cases[] = {
      {"right@3000", 3000, 3700},
      {"left@3000", 3000, 2300},
      {"left@300", 300, 0},
      {"pgdn@3000", 3000, steps[5].first},
      {"pgup@3000", 3000, steps[3].first},
      {"pgup@100", 100, 0},
      {"home@3000", 3000, 0},
      // Keys still waiting when a jump back starts are not read on the way.
      {"65@1000,65@1000,27@1000,left@1000", 1000, 300},
      {"pgdn@" + std::to_string(inLastStep), static_cast<size_t>(inLastStep), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProcessResult run = RunDemoTool({"hashes", "--keys", c.keys}, kInData);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), c.linesBefore);
    for (size_t i = 0; i < c.linesBefore; ++i) ASSERT_EQ(lines[i], Plain().hashes[i]);
    if (c.landing >= 0)
      ExpectPlainFrom(lines, c.linesBefore, c.landing);
    else
      EXPECT_EQ(lines, Plain().hashes);
  }
}

// Paused, a seek shows the target's picture and the pause goes on there.
TEST(Seek, WhilePausedTheSeekLandsAndStaysPaused) {
  ProcessResult run =
      RunDemoTool({"hashes", "--keys", "pause@1000,right@1050,pause@1800"}, kInData);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines = Lines(run.out);
  auto picture = [](const std::string& line) { return line.substr(line.find(' ')); };
  ASSERT_GT(lines.size(), 1150u);
  EXPECT_EQ(lines[1050], Plain().hashes[1700]) << "the seek is ten seconds on from 1000";
  for (size_t i = 1050; i < 1150; ++i)
    ASSERT_EQ(picture(lines[i]), picture(Plain().hashes[1700])) << "held at line " << i;
  EXPECT_EQ(picture(lines[1150]), picture(Plain().hashes[1701]));
}

// A jump back starts the music again too: the WAV is the plain one up to the
// key, then the plain one from the start.
TEST(Seek, AJumpBackStartsTheMusicAgain) {
  TempDir dir;
  std::string path = dir.path + "/home.wav";
  ASSERT_EQ(RunDemoTool({"run", "--keys", "home@2000", "--wav", path}, kInData).exitCode, 0);
  const std::string& plain = Plain().wav;
  std::string wav = ReadFileBytes(path);
  size_t cut = 2000 * kBytesPerRefresh;
  ASSERT_EQ(wav.size(), plain.size() + cut);
  EXPECT_TRUE(wav.compare(kWavHeader, cut, plain, kWavHeader, cut) == 0);
  EXPECT_TRUE(
      wav.compare(kWavHeader + cut, std::string::npos, plain, kWavHeader, std::string::npos) == 0);
}

// An ESC waiting when the seek starts is read by the first scene that polls,
// on the way, and a picture missing on the way ends the show with its
// message: as in the plain run, not skipped over.
TEST(Seek, WhatEndsTheShowBeforeTheTargetEndsItTheSameWay) {
  ProcessResult plainEsc = RunDemoTool({"run", "--keys", "esc@100"}, kInData);
  ProcessResult seekEsc = RunDemoTool({"run", "--keys", "esc@100,right@200"}, kInData);
  EXPECT_EQ(seekEsc.exitCode, plainEsc.exitCode);
  EXPECT_EQ(seekEsc.out, plainEsc.out);
  EXPECT_EQ(seekEsc.err, plainEsc.err);

  TempDir dir;
  std::filesystem::copy(DEMO_DATA_DIR, dir.path, std::filesystem::copy_options::recursive);
  std::filesystem::remove(dir.path + "/PICS/virvel.pcx");
  const ProcessOptions inCopy{dir.path, {}, 300};
  ProcessResult plain = RunDemoTool({"run"}, inCopy);
  ProcessResult seek = RunDemoTool({"run", "--start-at", "6000"}, inCopy);
  EXPECT_EQ(plain.exitCode, 2);
  EXPECT_EQ(seek.exitCode, plain.exitCode);
  EXPECT_EQ(seek.out, plain.out);
  EXPECT_NE(seek.out.find("PICS\\virvel.pcx"), std::string::npos) << seek.out;
  EXPECT_EQ(seek.err, plain.err);
}

// The chapters the program prints are the timeline's first refreshes, under
// the names a viewer reads.
TEST(Seek, ListStepsGivesEveryStepsFirstRefreshAndTime) {
  ProcessResult list = RunProcess({BinaryPath("demo"), "--list-steps"}, kInData);
  ASSERT_EQ(list.exitCode, 0) << list.err;
  EXPECT_EQ(list.err, "");
  std::vector<std::string> lines = Lines(list.out);
  const std::vector<TimelineStep>& steps = Plain().steps;
  ASSERT_EQ(lines.size(), steps.size() + 1) << list.out;
  for (size_t i = 0; i < steps.size(); ++i) {
    std::istringstream row(lines[i + 1]);
    int step;
    std::string time;
    long long first;
    row >> step >> time >> first;
    EXPECT_EQ(step, steps[i].step);
    EXPECT_EQ(first, steps[i].first) << lines[i + 1];
    EXPECT_EQ(lines[i + 1].substr(lines[i + 1].size() - std::strlen(ShowSteps[i].title)),
              ShowSteps[i].title)
        << "a viewer reads the step's title";
  }
  EXPECT_NE(lines[3].find(" 0:10.4 "), std::string::npos) << lines[3];
}

}  // namespace
