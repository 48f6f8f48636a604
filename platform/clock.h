// The show's clock. FrameCounter advances once per display refresh (70 per
// second) from the refresh timer's callback; scenes reset it and read it.
// In the real backend the callback runs on a timer thread, so it is atomic.
// Beside it the BIOS tick counter, which every backend derives from its own
// time with the one conversion here.
#pragma once
#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> FrameCounter;  // refreshes since the last reset

// Elapsed BIOS ticks from `start` to `now`, across the midnight wrap.
uint32_t BiosTicksElapsed(uint32_t start, uint32_t now);

// The tick counter `elapsed` units of 1 / `unitsPerSecond` s after it read
// `start`: 18.2065 ticks a second, whole ticks only, wrapping at midnight.
// Refreshes (70 a second) and microseconds both give exact integer ticks.
uint32_t BiosTicksAfter(uint32_t start, uint64_t elapsed, uint64_t unitsPerSecond);
