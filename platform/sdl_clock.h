// The real backend's 70 Hz refresh clock: refresh k begins at start + k / 70 s
// on the steady clock, not counting the time spent paused. A timer thread
// fires the refresh callback just before each refresh begins.
#pragma once
#include <chrono>
#include <cstdint>

using RefreshTime = std::chrono::steady_clock::time_point;

void RefreshClockStart(int64_t refresh = 0);  // that refresh begins now
int64_t RefreshClockCurrent();                // the refresh in progress
RefreshTime RefreshClockTime(int64_t k);      // when refresh k begins
// While paused the clock stands still; on resume every later refresh begins
// as much later as the pause lasted.
void RefreshClockPause();
void RefreshClockResume();
void RefreshClockStartTimer(void (*callback)());
// The first refresh whose callback has not run, or -1 when no timer ran.
int64_t RefreshClockStopTimer();
