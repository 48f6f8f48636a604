#include "platform/clock.h"

#include "platform/machine.h"

std::atomic<int32_t> FrameCounter{0};

uint32_t BiosTicksElapsed(uint32_t start, uint32_t now) {
  return now >= start ? now - start : now + kBiosTicksPerDay - start;
}

// In microseconds the product stays within 64 bits for three years.
uint32_t BiosTicksAfter(uint32_t start, uint64_t elapsed, uint64_t unitsPerSecond) {
  uint64_t ticks = elapsed * kBiosTicksPer10000Seconds / (10000 * unitsPerSecond);
  return static_cast<uint32_t>((start + ticks) % kBiosTicksPerDay);
}
