// The cost of the music per refresh: 630 frames of the show's own module
// rendered offline, as the virtual backend does for every refresh. The real
// audio thread renders the same amount every 14.3 ms. The virtual backend
// renders on a thread of its own, ahead of the refreshes, so this is wall
// time: how fast that thread delivers once the ring it fills runs dry.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "demo/sound.h"
#include "platform/backend.h"
#include "platform/timing.h"
#include "platform/virtual.h"

namespace {

void BM_RenderOneRefreshOfMusic(benchmark::State& state) {
  if (chdir(DEMO_DATA_DIR) != 0) {
    state.SkipWithError("no data directory");
    return;
  }
  PlatformUse(&VirtualBackend);
  VirtualConfigure({});
  SelectSoundDevice(1);
  SoundInit();
  SoundLoadModule("treo2.xm");
  SoundPlayModule();
  for (auto _ : state) PlatformWaitRetrace();
  SoundStopModule();
  SoundFreeModule(false);
  SoundClose();
}
BENCHMARK(BM_RenderOneRefreshOfMusic)->UseRealTime();

}  // namespace
