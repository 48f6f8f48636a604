// The show's clock. FrameCounter advances once per display refresh (70 per
// second) from the refresh timer's callback; scenes reset it and read it.
// In the real backend the callback runs on a timer thread, so it is atomic.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> FrameCounter;  // refreshes since the last reset

// Elapsed BIOS ticks from `start` to `now`, across the midnight wrap.
uint32_t BiosTicksElapsed(uint32_t start, uint32_t now);
