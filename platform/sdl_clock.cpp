#include "platform/sdl_clock.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
using Nanoseconds = std::chrono::nanoseconds;

// Shared with the timer thread: the steady clock's count at refresh 0, and
// at the start of the pause in progress (-1 when not paused).
std::atomic<int64_t> startNs{Clock::now().time_since_epoch().count()};
std::atomic<int64_t> pausedAtNs{-1};
// Never destroyed: a process that ends without stopping the timer (an X
// error, say) must not trip over a joinable thread at exit.
std::thread* timerThread = nullptr;
std::atomic<bool> timerRunning{false};
std::atomic<void (*)()> timerCallback{nullptr};
std::atomic<int64_t> nextTick{-1};  // the first refresh whose callback has not run

// The callback runs this long before its refresh, so that a frame loop
// waiting for that retrace already sees the new count.
constexpr auto kLead = std::chrono::microseconds(500);
// The timer looks again at least this often, so that a pause or a resume
// moves the refreshes it waits for.
constexpr auto kTimerSlice = std::chrono::milliseconds(2);

int64_t NowNs() {
  return std::chrono::duration_cast<Nanoseconds>(Clock::now().time_since_epoch()).count();
}

void TimerLoop(int64_t first) {
  nextTick.store(first);
  for (int64_t k = first; timerRunning.load();) {
    auto now = Clock::now();
    auto due = RefreshClockTime(k) - kLead;
    if (pausedAtNs.load() >= 0 || now < due) {
      std::this_thread::sleep_until(std::min(due, now + kTimerSlice));
      continue;
    }
    if (auto callback = timerCallback.load()) callback();
    nextTick.store(++k);
  }
}

}  // namespace

void RefreshClockStart(int64_t refresh) {
  pausedAtNs.store(-1);
  startNs.store(NowNs() - refresh * 1000000000 / kRefreshesPerSecond);
}

int64_t RefreshClockCurrent() {
  int64_t paused = pausedAtNs.load();
  int64_t now = paused >= 0 ? paused : NowNs();
  return (now - startNs.load()) * kRefreshesPerSecond / 1000000000;
}

RefreshTime RefreshClockTime(int64_t k) {
  return RefreshTime(Nanoseconds(startNs.load() + k * 1000000000 / kRefreshesPerSecond));
}

void RefreshClockPause() {
  if (pausedAtNs.load() < 0) pausedAtNs.store(NowNs());
}

void RefreshClockResume() {
  int64_t paused = pausedAtNs.load();
  if (paused < 0) return;
  startNs.fetch_add(NowNs() - paused);
  pausedAtNs.store(-1);
}

void RefreshClockStartTimer(void (*callback)()) {
  RefreshClockStopTimer();
  timerCallback.store(callback);
  timerRunning.store(true);
  nextTick.store(RefreshClockCurrent() + 1);
  timerThread = new std::thread(TimerLoop, nextTick.load());
}

int64_t RefreshClockStopTimer() {
  timerRunning.store(false);
  if (timerThread && timerThread->joinable()) timerThread->join();
  delete timerThread;
  timerThread = nullptr;
  timerCallback.store(nullptr);
  return nextTick.exchange(-1);
}
