#include "platform/sdl_clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/pacer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Never destroyed: a process that ends without stopping the timer (an X
// error, say) must not trip over a joinable thread at exit.
std::thread* timerThread = nullptr;
std::atomic<bool> timerRunning{false};
std::atomic<void (*)()> timerCallback{nullptr};
std::atomic<int64_t> nextTick{-1};  // the first refresh whose callback has not run
// The timer sleeps on this until its next refresh is due, the clock pauses
// or resumes, or it is stopped: a paused show wakes it no more.
std::mutex wakeMutex;
std::condition_variable wake;

// The longest a paused timer sleeps before it looks again, in case a wake
// came between its look and its sleep.
constexpr auto kPausedLook = std::chrono::milliseconds(100);

Clock::time_point At(int64_t ns) { return Clock::time_point(std::chrono::nanoseconds(ns)); }

void TimerLoop(int64_t first) {
  nextTick.store(first);
  for (int64_t k = first; timerRunning.load();) {
    int64_t due = PacerRefreshTime(k) - kPacerTimerLead;
    if (PacerClockPaused() || SteadyNow() < due) {
      std::unique_lock<std::mutex> lock(wakeMutex);
      if (!timerRunning.load()) break;
      if (PacerClockPaused())
        wake.wait_for(lock, kPausedLook);
      else
        wake.wait_until(lock, At(due));
      continue;
    }
    if (auto callback = timerCallback.load()) callback();
    nextTick.store(++k);
  }
}

}  // namespace

int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

void RefreshTimerStart(void (*callback)()) {
  RefreshTimerStop();
  timerCallback.store(callback);
  timerRunning.store(true);
  nextTick.store(PacerRefresh() + 1);
  timerThread = new std::thread(TimerLoop, nextTick.load());
}

void RefreshTimerWake() {
  std::lock_guard<std::mutex> lock(wakeMutex);
  wake.notify_all();
}

int64_t RefreshTimerStop() {
  {
    std::lock_guard<std::mutex> lock(wakeMutex);
    timerRunning.store(false);
    wake.notify_all();
  }
  if (timerThread && timerThread->joinable()) timerThread->join();
  delete timerThread;
  timerThread = nullptr;
  timerCallback.store(nullptr);
  return nextTick.exchange(-1);
}
