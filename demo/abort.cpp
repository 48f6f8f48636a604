/*
 * Gives up the display and sound early, either returning to the caller or exiting with code 1.
 */
#include "demo/abort.h"

#include <cstdio>

#include "demo/sound.h"
#include "platform/process.h"
#include "video/video.h"

void ReleaseForAbort() {
  VesaFreeInfo();
  SetTextMode();
  SoundStopModule();
  SoundFreeModule(true);
  SoundClose();
}

void FatalError(int kind) {
  VesaFreeInfo();
  SetTextMode();
  // Only kind 1 names memory; every other value prints the internal error.
  std::fprintf(stderr, kind == 1 ? "Can not allocate memory!\n" : "Internal Error\n");
  SoundClose();
  ExitProgram(1);
}
