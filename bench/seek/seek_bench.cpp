// The cost of a seek to the show's last step from its start: the whole show
// but the last slide run unseen and unheard in virtual time, then the music
// rendered and dropped up to the same moment. The window's seek does the
// same work; the viewer asks for it to take under three seconds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "platform/backend.h"
#include "platform/seek.h"
#include "platform/virtual.h"

namespace {

int64_t landing = -1;

// Each run goes on through the last slide after the landing, in virtual
// time, a few milliseconds; the landing is the first refresh captured.
void BM_SeekToTheLastStep(benchmark::State& state) {
  if (chdir(DEMO_DATA_DIR) != 0) {
    state.SkipWithError("no data directory");
    return;
  }
  PlatformUse(&VirtualBackend);
  std::fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);  // the closing message of every run
  for (auto _ : state) {
    VirtualConfig config;
    config.capture = [](uint32_t refresh, const uint8_t*, const uint8_t*) {
      if (landing < 0) landing = refresh;
    };
    VirtualConfigure(config);
    landing = -1;
    SeekTo({0, kShowStepCount}, 0);
    DemoMain(1);
  }
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(quiet);
  close(saved);
  state.counters["landing"] = static_cast<double>(landing);
}
BENCHMARK(BM_SeekToTheLastStep)->Unit(benchmark::kMillisecond);

}  // namespace
