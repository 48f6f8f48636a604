/*
 * Runs the sound layer in virtual time and gathers what it plays. PlayVirtual points an audio and
 * a sync callback at one result, steps the refreshes, then shuts the layer down. ModuleDirectory
 * must be alive meanwhile, since the module is loaded by a relative name.
 */
#include "tests/sound/sound_harness.h"

#include <unistd.h>

#include <climits>

#include "demo/sound.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/timing.h"
#include "platform/virtual.h"

namespace {

// The sync callback takes no user data, so it finds the current result here; null outside a run.
VirtualMusic* collecting = nullptr;

void RecordSync(unsigned argument, unsigned position, unsigned row) {
  if (collecting) collecting->syncs.insert(collecting->syncs.end(), {argument, position, row});
}

}  // namespace

ModuleDirectory::ModuleDirectory(const std::string& module) {
  dir.Write("treo2.xm", module);
  char cwd[PATH_MAX];
  previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
  if (chdir(dir.path.c_str()) != 0) previous.clear();
}

// The body runs before `dir` is destroyed, so the process leaves the directory first.
ModuleDirectory::~ModuleDirectory() {
  if (!previous.empty() && chdir(previous.c_str()) != 0) previous.clear();
}

VirtualMusic PlayVirtual(int refreshes) {
  VirtualMusic music;
  collecting = &music;
  VirtualConfig config;
  config.audio = [&music](uint32_t, const int16_t* frames, int count) {
    music.samples.insert(music.samples.end(), frames, frames + 2 * count);
    music.framesPerPull.push_back(count);
  };
  PlatformUse(&VirtualBackend);
  VirtualConfigure(config);
  FrameCounter = 0;
  SelectSoundDevice(1);
  int32_t period = 0;
  SoundMeasureRefreshPeriod(&period);
  SoundInit();
  SoundLoadModule("treo2.xm");
  SoundStartFrameTimer(period, FrameTick);
  SoundPlayModule();
  SoundSetSyncCallback(RecordSync);
  for (int i = 0; i < refreshes; ++i) PlatformWaitRetrace();
  music.frameCounter = FrameCounter;
  SoundStopModule();
  SoundFreeModule(false);
  SoundClose();
  collecting = nullptr;
  return music;
}
