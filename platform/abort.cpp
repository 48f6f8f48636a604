/*
 * Polls the keyboard without looping and turns ESC into cleanup, then exit.
 */
#include "platform/abort.h"

#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/process.h"

void AbortDemo(int exitCode, void (*releaseScene)()) {
  if (!PlatformKeyWaiting()) return;
  // One key goes per call, so ESC queued behind two others acts on the third.
  if (PlatformReadKey() != kKeyEscape) return;
  RunAbortRelease();
  if (releaseScene) releaseScene();
  ExitProgram(exitCode);
}
