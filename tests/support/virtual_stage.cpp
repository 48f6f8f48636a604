/*
 * Sets up the virtual backend, buffers and refresh timer for a scene, and undoes it all on
 * closing. The frame base is shared by the whole process, so one stage can be open at a time.
 */
#include "tests/support/virtual_stage.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "platform/virtual.h"
#include "raster/frame_buffers.h"
#include "tests/support/allocation_counter.h"
#include "video/video.h"

namespace {

// Nothing here resets PresentedFrames, so counts are taken from this base: 120 at opening and 123
// now give 3.
uint32_t framesAtOpen = 0;

void Tick() { FrameCounter.fetch_add(1); }

}  // namespace

void OpenVirtualStage(VirtualStage* stage, const std::string& dir, int refreshesPerFrame,
                      RefreshSink sink) {
  stage->home = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  stage->sink = std::move(sink);
  VirtualConfig config;
  config.refreshesPerFrame = refreshesPerFrame;
  // Holds the stage's address, so the stage must stay in place until CloseVirtualStage replaces
  // this configuration.
  config.capture = [stage](uint32_t, const uint8_t* screen, const uint8_t* dac) {
    if (!stage->sink) return;
    PauseAllocationCounting();
    stage->sink(StageFrames(), screen + kFrameBandOffset, dac);
    ResumeAllocationCounting();
  };
  framesAtOpen = PresentedFrames;
  PlatformUse(&VirtualBackend);
  VirtualConfigure(config);
  InitVideo();
  BackBuffer = static_cast<uint8_t*>(std::malloc(kFrameBytes));
  ZBuf = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * kFrameBytes));
  FrameCounter = 0;
  PlatformStartRefreshTimer(Tick);
}

void CloseVirtualStage(VirtualStage* stage) {
  PlatformStopRefreshTimer();
  PlatformCloseScreen();  // ends the last refresh: the last frame is captured
  std::free(BackBuffer);
  std::free(ZBuf);
  BackBuffer = nullptr;
  ZBuf = nullptr;
  VirtualConfigure({});
  // Dropped only after the screen closes, since the final capture still calls it.
  stage->sink = nullptr;
  std::filesystem::current_path(stage->home);
}

uint32_t StageFrames() { return PresentedFrames - framesAtOpen; }
