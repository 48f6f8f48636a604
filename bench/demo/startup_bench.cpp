// The program's start-up in a window, up to its first slide on screen: the
// sound device's detection and opening, the display, the module and the
// first picture. Without a display the window is SDL's offscreen one, and
// without a sound card the device is SDL's dummy output; whatever the
// environment sets is used instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "image/slides.h"
#include "platform/backend.h"
#include "platform/sdl.h"
#include "services/window_config.h"

namespace {

// The closing message of every iteration is not the benchmark's output.
void ShutDownQuietly() {
  std::fflush(stdout);
  const int kept = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  DemoShutDown();
  std::fflush(stdout);
  dup2(kept, STDOUT_FILENO);
  close(null);
  close(kept);
}

void BM_StartUpToFirstSlide(benchmark::State& state) {
  if (chdir(DEMO_DATA_DIR) != 0) {
    state.SkipWithError("no data directory");
    return;
  }
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlConfigure(WindowConfigFromSettings());
  PlatformUse(&SdlBackend);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DemoStartUp(1);
    ShowPicture(ShowSteps[0].slide, 0);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    ShutDownQuietly();
  }
}
BENCHMARK(BM_StartUpToFirstSlide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
