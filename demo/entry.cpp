/*
 * Brings up sound, display and music, runs the show and takes everything down again. ZBuf and
 * BackBuffer are globals that exist from the end of the start-up until the shutdown frees them.
 * DemoStartUp and DemoShutDown therefore belong in pairs, and the show runs between them.
 */
#include "demo/entry.h"

#include <cstdio>
#include <cstdlib>

#include "demo/abort.h"
#include "demo/settings.h"
#include "demo/show_sequence.h"
#include "demo/sound.h"
#include "engine3d/object3d.h"
#include "platform/allocate.h"
#include "platform/inject.h"
#include "platform/process.h"
#include "raster/frame_buffers.h"
#include "raster/row_bands.h"
#include "video/video.h"

namespace {

int32_t RefreshPeriod = 0;  // interval-timer ticks per display refresh

constexpr size_t kZBufBytes = kFrameBytes * sizeof(int32_t);
constexpr size_t kBackBufferBytes = kFrameBytes;

void BuildFailed() { FatalError(1); }

}  // namespace

void DemoStartUp(int argc) {
  InstallSignalHandlers();
  // A nonzero result exits with code 1 before the abort release is registered or the display
  // opened.
  if (SelectSoundDevice(argc) != 0) {
    std::printf("Some Lame user pressed ESC\n");
    ExitProgram(1);
  }
  SetAbortRelease(ReleaseForAbort);  // ESC, a closed window and a signal alike
  Object3DAllocFailure = BuildFailed;
  InitVideo();
  // The frame timer below is started with this period, so it has to be measured first.
  SoundMeasureRefreshPeriod(&RefreshPeriod);
  SoundInit();
  SoundLoadModule("treo2.xm");
  SoundStartFrameTimer(RefreshPeriod, FrameTick);
  SoundPlayModule();
  SoundSetSyncCallback(MusicSync);
  ZBuf = static_cast<int32_t*>(AllocateOrQuit(kZBufBytes, "zbuf"));
  BackBuffer = static_cast<uint8_t*>(AllocateOrQuit(kBackBufferBytes, "backbuffer"));
  StartBandThreads(Settings().fillThreads);
}

void DemoShutDown() {
  // The fill threads end before the buffers they draw into are freed.
  StopBandThreads();
  std::free(ZBuf);
  std::free(BackBuffer);
  ZBuf = nullptr;
  BackBuffer = nullptr;
  VesaFreeInfo();
  SetTextMode();
  SoundStopModule();
  SoundFreeModule(false);
  SoundClose();
  std::printf("KELP IS SEARCHING FOR A MUSICIAN!\n");
  std::printf("\nIf you've got the tallent,\ncontact us at:  %s or %s\n", Settings().contactFirst,
              Settings().contactSecond);
}

int DemoMain(int argc) {
  DemoStartUp(argc);
  ShowSequence();
  DemoShutDown();
  std::fflush(stdout);
  return 0;
}
