/*
 * Checks for a waiting key first, so a frame without one returns without reading.
 */
#include "platform/abort.h"

#include "platform/platform.h"
#include "platform/process.h"

void AbortDemo(int exitCode, void (*releaseScene)()) {
  if (!PlatformKeyWaiting()) return;
  if (PlatformReadKey() != kKeyEscape) return;
  RunAbortRelease();
  if (releaseScene) releaseScene();
  ExitProgram(exitCode);
}
