// demo-tool bench: what each step of the show costs to render.
#include <sys/resource.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "demo/show_sequence.h"
#include "raster/row_bands.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/virtual_run.h"
#include "video/video.h"

namespace {

// Declared ahead because kBench points to Bench, and Bench passes kBench to the help check.
int Bench(int argc, char** argv);

const char* const kUsage =
    "usage: demo-tool bench [RUN OPTIONS]\n\n"
    "Plays the show in virtual time, keeping no pictures, and prints per step the\n"
    "presented frames, the set-up time before its first frame, the mean and 99th\n"
    "percentile cost of one frame in milliseconds and that cost as a share of one\n"
    "refresh (1/70 s); then the whole run's speed as a multiple of real time, the\n"
    "number of threads that drew the fills and the process's peak memory.\n";

const ToolCommand kBench = {"bench", "report the render cost of every show step", kUsage, Bench};

using Clock = std::chrono::steady_clock;
constexpr double kRefreshMs = 1000.0 / 70.0;

// A negative setupMs means that no frame of the step has been timed yet.
struct StepCost {
  Clock::time_point start;
  double setupMs = -1;
  std::vector<double> frameMs;
};

// Indexed by the step number, which starts at 1, so slot 0 stays unused.
StepCost costs[kShowStepCount + 1];
int lastStep = 0;
uint32_t lastFrames = 0;
uint32_t refreshes = 0;
int fillThreads = 1;  // taken while the show runs: the pool is gone by the report
Clock::time_point lastFrameAt, runStart;

// Runs at every captured refresh and charges the time since the last new frame to the current
// step.
void OnRefresh(uint32_t refresh) {
  auto now = Clock::now();
  refreshes = refresh + 1;
  fillThreads = std::max(fillThreads, BandThreads());
  int s = CurrentShowStep;
  if (s < 1 || s > kShowStepCount) return;
  if (s != lastStep) {
    lastStep = s;
    // Set-up counts from the previous step's last timed frame. Taking lastFrames from the step's
    // own starting count lets a frame presented by this very refresh count as new.
    costs[s].start = lastFrameAt;
    lastFrames = StepFramesAtStart[s];
  }
  // Without a new frame lastFrameAt stays put, so the time spent here falls to the next frame.
  if (PresentedFrames == lastFrames) return;
  lastFrames = PresentedFrames;
  // The first frame's time goes to set-up alone and stays out of the mean and percentile.
  if (costs[s].setupMs < 0)
    costs[s].setupMs = std::chrono::duration<double, std::milli>(now - costs[s].start).count();
  else
    costs[s].frameMs.push_back(
        std::chrono::duration<double, std::milli>(now - lastFrameAt).count());
  lastFrameAt = now;
}

// The most memory the process has held, in MB. A wasm instance's memory
// only grows, so there its size is the peak.
double PeakMemoryMb() {
#ifdef __EMSCRIPTEN__
  return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
#else
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
#endif
}

// Sorts its own copy and picks the nearest rank: for 101 values and p = 0.99 the index is 99, the
// second largest. With 11 values it is 10, the largest.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void PrintStep(int s) {
  const StepCost& c = costs[s];
  double mean = 0;
  for (double ms : c.frameMs) mean += ms;
  if (!c.frameMs.empty()) mean /= static_cast<double>(c.frameMs.size());
  double p99 = Percentile(c.frameMs, 0.99);
  // Includes the set-up frame, so a step with a single frame shows zero for mean and p99.
  uint32_t frames = StepFramesAtEnd[s] - StepFramesAtStart[s];
  if (frames == 0) {  // a slide: copied once, then a wait on the tick counter
    std::printf("%-4d %-26s %7u %9s %9s %9s %8s\n", s, ShowSteps[s - 1].name, frames, "-", "-", "-",
                "-");
    return;
  }
  std::printf("%-4d %-26s %7u %9.3f %9.4f %9.4f %7.2f%%\n", s, ShowSteps[s - 1].name, frames,
              c.setupMs < 0 ? 0.0 : c.setupMs, mean, p99, 100.0 * p99 / kRefreshMs);
}

// Speed is show time over wall time: 7000 refreshes are 100 s, and rendering them in 2 s gives 50
// x.
int PrintReport(int code) {
  double wallSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
  double showSeconds = refreshes / 70.0;
  std::printf("%-4s %-26s %7s %9s %9s %9s %8s\n", "step", "name", "frames", "setup ms", "mean ms",
              "p99 ms", "p99/ref");
  for (int s = 1; s <= kShowStepCount; ++s) PrintStep(s);
  std::printf(
      "show %.1f s (%u refreshes) rendered in %.3f s with %d fill thread%s: %.0f x real time; "
      "peak memory %.1f MB\n",
      showSeconds, refreshes, wallSeconds, fillThreads, fillThreads == 1 ? "" : "s",
      wallSeconds > 0 ? showSeconds / wallSeconds : 0.0, PeakMemoryMb());
  return code;
}

// Returns 0 after printing help and 2 for bad options or leftover arguments.
int Bench(int argc, char** argv) {
  if (WantsHelp(argc, argv, kBench)) return 0;
  RunOptions options;
  std::vector<std::string> rest;
  if (!ParseRunOptions(argc, argv, &options, &rest) || !NoArgumentsLeft("bench", rest)) return 2;
  options.config.capture = [](uint32_t refresh, const uint8_t*, const uint8_t*) {
    OnRefresh(refresh);
  };
  // Must be set before the show starts, since the first step's set-up time counts from
  // lastFrameAt.
  runStart = lastFrameAt = Clock::now();
  return RunShow(options, PrintReport);
}

// Initialising this constant registers the command before main needs it; kBench stands above it
// and so is ready first.
const bool registered = RegisterToolCommand(kBench);

}  // namespace
