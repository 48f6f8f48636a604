// The real backend's 70 Hz refresh clock: refresh k begins at start + k / 70 s
// on the steady clock. A timer thread fires the refresh callback just before
// each refresh begins.
#pragma once
#include <chrono>
#include <cstdint>

using RefreshTime = std::chrono::steady_clock::time_point;

void RefreshClockStart();                 // refresh 0 begins now
int64_t RefreshClockCurrent();            // the refresh in progress
RefreshTime RefreshClockTime(int64_t k);  // when refresh k begins
void RefreshClockStartTimer(void (*callback)());
void RefreshClockStopTimer();
