// One frame of each boat scene, where it draws the most: the boat on water
// half way across, the two small boats at their nearest. The frame includes
// its presentation, which in virtual time does not wait.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/virtual.h"
#include "raster/frame_buffers.h"
#include "scenes/boat_and_bubbles.h"
#include "scenes/boat_on_water.h"
#include "scenes/boat_over_pattern.h"
#include "video/video.h"

namespace {

// The virtual screen, the shared buffers and the show's pictures; false when
// the pictures are not there.
bool OpenStage(benchmark::State& state) {
  std::error_code error;
  std::filesystem::current_path(DEMO_DATA_DIR, error);
  if (error || !std::filesystem::exists("PICS")) {
    state.SkipWithError("the show's pictures are not built");
    return false;
  }
  PlatformUse(&VirtualBackend);
  VirtualConfigure({});
  InitVideo();
  BackBuffer = static_cast<uint8_t*>(std::malloc(kFrameBytes));
  ZBuf = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * kFrameBytes));
  return true;
}

void CloseStage() {
  PlatformCloseScreen();
  std::free(BackBuffer);
  std::free(ZBuf);
  BackBuffer = nullptr;
  ZBuf = nullptr;
}

void BM_BoatOnWaterFrame(benchmark::State& state) {
  if (!OpenStage(state)) return;
  BoatOnWaterScene scene;
  SetUpBoatOnWater(&scene);
  for (auto _ : state) {
    FrameCounter = 720;  // t = 240: the boat in the middle of the frame
    benchmark::DoNotOptimize(DrawBoatOnWaterFrame(&scene));
  }
  ReleaseBoatOnWater(&scene);
  CloseStage();
}
BENCHMARK(BM_BoatOnWaterFrame)->Unit(benchmark::kMicrosecond);

void BM_BoatOverPatternFrame(benchmark::State& state) {
  if (!OpenStage(state)) return;
  BoatOverPatternScene scene;
  SetUpBoatOverPattern(&scene);
  for (auto _ : state) {
    FrameCounter = 0;  // the boat at its nearest
    benchmark::DoNotOptimize(DrawBoatOverPatternFrame(&scene));
  }
  ReleaseBoatOverPattern(&scene);
  CloseStage();
}
BENCHMARK(BM_BoatOverPatternFrame)->Unit(benchmark::kMicrosecond);

void BM_BoatAndBubblesFrame(benchmark::State& state) {
  if (!OpenStage(state)) return;
  BoatAndBubblesScene scene;
  SetUpBoatAndBubbles(&scene);
  for (auto _ : state) {
    PlaceSmallBoat(&scene.boat, -189, -45, -54);  // the first departure frame
    DrawBoatOverBackground(&scene, 0);
  }
  ReleaseBoatAndBubbles(&scene);
  CloseStage();
}
BENCHMARK(BM_BoatAndBubblesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
