#include "tests/scenes_effects/scene_harness.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/platform.h"
#include "raster/frame_buffers.h"
#include "tests/scenes_effects/pcx_writer.h"
#include "video/video.h"

// The program's allocations are counted through the linker's --wrap of the
// allocation functions, which catches every call from the statically linked
// program code (and from templates instantiated in it).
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

SceneRun RunSceneVirtually(void (*scene)(), const std::string& dir, const RefreshSink& sink,
                           int refreshesPerFrame) {
  const uint32_t framesBefore = PresentedFrames;
  bool started = false;
  VirtualConfig config;
  config.refreshesPerFrame = refreshesPerFrame;
  config.capture = [&](uint32_t, const uint8_t* screen, const uint8_t* dac) {
    // The first refresh ends inside the scene's first wait: set-up is over.
    if (!started) allocations = 0;
    const bool wasCounting = started ? counting.load() : true;
    started = true;
    counting = false;
    sink(PresentedFrames - framesBefore, screen + kFrameBandOffset, dac);
    counting = wasCounting;
  };
  PlatformUse(&VirtualBackend);
  VirtualConfigure(config);
  InitVideo();
  BackBuffer = static_cast<uint8_t*>(std::malloc(kFrameBytes));
  ZBuf = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * kFrameBytes));
  FrameCounter = 0;
  PlatformStartRefreshTimer(Tick);
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  scene();
  counting = false;
  SceneRun run;
  run.frames = PresentedFrames - framesBefore;
  run.frameAllocations = allocations;
  std::filesystem::current_path(home);
  PlatformStopRefreshTimer();
  PlatformCloseScreen();  // ends the last refresh: the last frame is captured
  std::free(BackBuffer);
  std::free(ZBuf);
  BackBuffer = nullptr;
  ZBuf = nullptr;
  VirtualConfigure({});
  return run;
}

void WritePicture(const std::string& dir, const std::string& name, const TestPicture& picture) {
  std::filesystem::create_directories(dir + "/PICS");
  std::ofstream(dir + "/PICS/" + name, std::ios::binary) << EncodeTestPcx(picture);
}

std::vector<uint8_t> TestPalette(int seed) {
  std::vector<uint8_t> palette;
  for (int i = 0; i < 256; ++i) {
    palette.push_back(static_cast<uint8_t>(i));
    palette.push_back(static_cast<uint8_t>(255 - i));
    palette.push_back(static_cast<uint8_t>((seed + i) & 255));
  }
  return palette;
}
