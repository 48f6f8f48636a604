#include "tests/scenes_boat/boat_harness.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/virtual.h"
#include "raster/frame_buffers.h"
#include "tests/scenes_boat/boat_pictures.h"
#include "video/video.h"

// The linker's --wrap of the allocation functions routes every allocation of
// the statically linked program through these counters.
extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};
uint32_t framesAtOpen = 0;

void Count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
}

void Tick() { FrameCounter.fetch_add(1); }

}  // namespace

extern "C" {
void* __wrap_malloc(size_t size) {
  Count();
  return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
  Count();
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
  Count();
  return __real_realloc(block, size);
}
void* __wrap__Znwm(size_t size) {
  Count();
  return __real__Znwm(size);
}
void* __wrap__Znam(size_t size) {
  Count();
  return __real__Znam(size);
}
}

void OpenBoatStage(BoatStage* stage, int refreshesPerFrame, BandSink sink) {
  WriteBoatPictures(stage->pictures.path);
  stage->home = std::filesystem::current_path().string();
  std::filesystem::current_path(stage->pictures.path);
  VirtualConfig config;
  config.refreshesPerFrame = refreshesPerFrame;
  stage->sink = std::move(sink);
  config.capture = [stage](uint32_t, const uint8_t* screen, const uint8_t*) {
    if (!stage->sink) return;
    const bool wasCounting = counting.exchange(false);
    stage->sink(StageFrames(), screen + kFrameBandOffset);
    counting = wasCounting;
  };
  PlatformUse(&VirtualBackend);
  VirtualConfigure(config);
  InitVideo();
  BackBuffer = static_cast<uint8_t*>(std::malloc(kFrameBytes));
  ZBuf = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * kFrameBytes));
  FrameCounter = 0;
  framesAtOpen = PresentedFrames;
  PlatformStartRefreshTimer(Tick);
}

void CloseBoatStage(BoatStage* stage) {
  stage->sink = nullptr;
  PlatformStopRefreshTimer();
  PlatformCloseScreen();
  std::free(BackBuffer);
  std::free(ZBuf);
  BackBuffer = nullptr;
  ZBuf = nullptr;
  VirtualConfigure({});
  std::filesystem::current_path(stage->home);
}

uint32_t StageFrames() { return PresentedFrames - framesAtOpen; }

int64_t AllocationsDuring(const std::function<void()>& body) {
  allocations = 0;
  counting = true;
  body();
  counting = false;
  return allocations;
}
