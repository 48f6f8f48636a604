/*
 * Injected and real failures share one exit, so callers never check for null.
 */
#include "platform/allocate.h"

#include <cstdio>
#include <cstdlib>

#include "platform/inject.h"
#include "platform/process.h"

void* AllocateOrQuit(size_t bytes, const char* injected) {
  // A request for 0 bytes may also yield null and quit.
  void* block = FailureInjected(injected) ? nullptr : std::malloc(bytes);
  if (block == nullptr) {
    std::printf("Ditt minne suger!");
    ExitProgram(1);
  }
  return block;
}
