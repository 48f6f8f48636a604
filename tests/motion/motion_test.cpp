// The show in motion, measured by demo-tool motion: the table effects flow
// instead of strobing, no step flashes past the photosensitivity limit, the
// first 3D scene is a lit sea under a dark sky, and the strip of frames has
// the shape asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeline.h"

namespace {

const ProcessOptions kInData{DEMO_DATA_DIR, {}, 300};

struct Figures {
  double flicker = -1;  // % of the luma variance above 8 Hz
  int jumps = -1;       // refreshes whose mean luma jumped by more than 20
  double meanLuma = -1, brightShare = -1;
  double general = -1, red = -1;  // most flashes a second of a quarter of the screen
  double flickeringCells = -1;    // % of 8 x 8 cells past 3 flashes a second
};

Figures Measure(const std::vector<std::string>& range) {
  std::vector<std::string> args = {"motion"};
  args.insert(args.end(), range.begin(), range.end());
  const ProcessResult r = RunDemoTool(args, kInData);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Figures f;
  for (size_t at = 0; at < r.out.size();) {
    const size_t end = r.out.find('\n', at);
    const std::string line = r.out.substr(at, end - at);
    std::sscanf(line.c_str(), "flicker %lf", &f.flicker);
    std::sscanf(line.c_str(), "jumps %d", &f.jumps);
    std::sscanf(line.c_str(), "mean luma %lf, %lf", &f.meanLuma, &f.brightShare);
    std::sscanf(line.c_str(), "general %lf", &f.general);
    std::sscanf(line.c_str(), "red %lf", &f.red);
    std::sscanf(line.c_str(), "cells %lf", &f.flickeringCells);
    at = end == std::string::npos ? r.out.size() : end + 1;
  }
  return f;
}

std::map<int, TimelineStep> Steps() {
  const ProcessResult r = RunDemoTool({"timeline"}, kInData);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::map<int, TimelineStep> steps;
  for (const TimelineStep& s : ParseTimeline(r.out)) steps[s.step] = s;
  return steps;
}

// The polar pattern, the vortex and the swirl zoomer (the last 300 refreshes
// of its step): at most 30 % of the pixels' luma variance above 8 Hz and no
// jump of the whole picture's brightness by more than 20 levels.
TEST(Motion, TableEffectsFlowWithoutStrobing) {
  std::map<int, TimelineStep> steps = Steps();
  const long long swirlLast = steps[11].last;
  const std::vector<std::vector<std::string>> kRanges = {
      {"--step", "5"},
      {"--step", "7"},
      {"--from", std::to_string(swirlLast - 299), "--to", std::to_string(swirlLast)}};
  for (const std::vector<std::string>& range : kRanges) {
    const Figures f = Measure(range);
    EXPECT_GE(f.flicker, 0) << range[1];
    EXPECT_LE(f.flicker, 30) << range[1];
    EXPECT_EQ(f.jumps, 0) << range[1];
  }
}

// Every step of the show, slides and scenes: no region a quarter of the
// screen large flashes more than three times, in general or in red, in any
// one second, and at most a quarter of the 8 x 8 cells flicker that fast.
// The scenes whose foam, rings and lettering once shimmered keep their cells
// well under that: a few per cent where a texture's fine detail crawled past
// 5 or 10 per cent of them.
double MostFlickeringCells(int step) {
  static const std::map<int, double> kTighter = {{3, 6}, {5, 6}, {6, 6}, {7, 6}, {12, 6}};
  const auto found = kTighter.find(step);
  return found == kTighter.end() ? 25 : found->second;
}

class EveryStep : public testing::TestWithParam<int> {};

TEST_P(EveryStep, StaysWithinTheFlashLimit) {
  const Figures f = Measure({"--step", std::to_string(GetParam())});
  EXPECT_GE(f.general, 0);
  EXPECT_LE(f.general, 3);
  EXPECT_GE(f.red, 0);
  EXPECT_LE(f.red, 3);
  EXPECT_GE(f.flickeringCells, 0);
  EXPECT_LE(f.flickeringCells, MostFlickeringCells(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Show, EveryStep, testing::Range(1, kShowStepCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Step" + std::to_string(info.param);
                         });

// The boat on water is a night scene: a dark sky and a sea that is lit and
// moving from the first frame, the boat coming out of the dark toward the
// viewer. In the opening five seconds the frame stays dark (mean luma at
// most 40) while at least 8 % of it, the near sea, is brighter than 48; in
// the five seconds from its time 300, with the boat near, at least 20 % is.
TEST(Motion, BoatOnWaterIsANightSeaThatLightsUpAsTheBoatNears) {
  const long long first = Steps()[3].first;
  const struct {
    long long from;  // refreshes after the step's first
    double mostMean, leastBright;
  } kStretches[] = {{0, 40, 8}, {900, 60, 20}};
  for (const auto& s : kStretches) {
    const Figures f = Measure(
        {"--from", std::to_string(first + s.from), "--to", std::to_string(first + s.from + 349)});
    EXPECT_LE(f.meanLuma, s.mostMean) << s.from;
    EXPECT_GE(f.meanLuma, 0) << s.from;
    EXPECT_GE(f.brightShare, s.leastBright) << s.from;
  }
}

// Five frames, two to a row, halved: three rows of 320 x 150 with 4-pixel gaps.
TEST(Motion, StripLaysFramesInRows) {
  TempDir dir;
  const std::string png = dir.path + "/strip.png";
  const ProcessResult r = RunDemoTool({"motion", "--from", "10", "--to", "20", "--strip", png,
                                       "--frames", "5", "--columns", "2", "--half"},
                                      kInData);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(png, std::ios::binary);
  std::vector<unsigned char> header(24);
  in.read(reinterpret_cast<char*>(header.data()), 24);
  ASSERT_TRUE(in);
  auto big32 = [&](size_t at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  EXPECT_EQ(big32(16), 2 * 320 + 4);
  EXPECT_EQ(big32(20), 3 * 150 + 2 * 4);
}

TEST(Motion, AskForOneRange) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"motion"},
           {"motion", "--step", "3", "--from", "1", "--to", "2"},
           {"motion", "--from", "9", "--to", "2"},
           {"motion", "--step", std::to_string(kShowStepCount + 1)}}) {
    const ProcessResult r = RunDemoTool(args, kInData);
    EXPECT_EQ(r.exitCode, 2) << args.size();
    EXPECT_NE(r.err.find("usage: demo-tool motion"), std::string::npos);
  }
}

}  // namespace
