/*
 * Measures elapsed ticks, taking a now below start as one midnight wrap.
 */
#include "platform/clock.h"

#include "platform/platform.h"

std::atomic<int32_t> FrameCounter{0};

uint32_t BiosTicksElapsed(uint32_t start, uint32_t now) {
  return now >= start ? now - start : now + kBiosTicksPerDay - start;
}
