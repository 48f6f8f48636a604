// The real backend's refresh timer: a thread that fires the refresh
// callback just before each refresh of the pacer's clock begins
// (platform/pacer.h), and sleeps while the clock stands still.
#pragma once
#include <cstdint>

// Fires `callback` before every refresh from the next one on.
void RefreshTimerStart(void (*callback)());
// The first refresh whose callback has not run, or -1 when no timer ran.
int64_t RefreshTimerStop();
// The clock was paused or resumed: the timer looks again at once.
void RefreshTimerWake();
// Nanoseconds on the steady clock, the pacer's time in the window.
int64_t SteadyNow();
