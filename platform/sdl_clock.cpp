#include "platform/sdl_clock.h"

#include <atomic>
#include <thread>

#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
RefreshTime clockStart = Clock::now();
// Never destroyed: a process that ends without stopping the timer (an X
// error, say) must not trip over a joinable thread at exit.
std::thread* timerThread = nullptr;
std::atomic<bool> timerRunning{false};
std::atomic<void (*)()> timerCallback{nullptr};

// The callback runs this long before its refresh, so that a frame loop
// waiting for that retrace already sees the new count.
constexpr auto kLead = std::chrono::microseconds(500);

void TimerLoop(int64_t first) {
  for (int64_t k = first; timerRunning.load(); ++k) {
    std::this_thread::sleep_until(RefreshClockTime(k) - kLead);
    if (!timerRunning.load()) break;
    if (auto callback = timerCallback.load()) callback();
  }
}

}  // namespace

void RefreshClockStart() { clockStart = Clock::now(); }

int64_t RefreshClockCurrent() {
  auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - clockStart);
  return elapsed.count() * kRefreshesPerSecond / 1000000000;
}

RefreshTime RefreshClockTime(int64_t k) {
  return clockStart + std::chrono::nanoseconds(k * 1000000000 / kRefreshesPerSecond);
}

void RefreshClockStartTimer(void (*callback)()) {
  RefreshClockStopTimer();
  timerCallback.store(callback);
  timerRunning.store(true);
  timerThread = new std::thread(TimerLoop, RefreshClockCurrent() + 1);
}

void RefreshClockStopTimer() {
  timerRunning.store(false);
  if (timerThread && timerThread->joinable()) timerThread->join();
  delete timerThread;
  timerThread = nullptr;
  timerCallback.store(nullptr);
}
