#include "platform/pacer.h"

#include <algorithm>
#include <atomic>

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/timing.h"

namespace {

constexpr int64_t kSecond = 1000000000;
constexpr int64_t kMillisecond = 1000000;
// While a seek runs the host gets its turn this often, and the note of how
// far the seek has come is written again this often.
constexpr int64_t kSeekPumpEvery = 10 * kMillisecond;
constexpr int64_t kSeekNoteEvery = 100 * kMillisecond;

PacerHost host;
std::atomic<bool> screenOpen{false};
uint32_t startTicks = 0;  // BIOS ticks at refresh 0
// Shared with a host's timer thread: the host clock at refresh 0, and at the
// start of the pause in progress (-1 when not paused).
std::atomic<int64_t> startNs{0};
std::atomic<int64_t> pausedAtNs{-1};
int64_t lastRetrace = -1;    // the refresh the last retrace wait returned at
int64_t lastPresented = -1;  // the refresh whose screen the host shows
int64_t waitingFor = -1;     // the refresh a retrace wait in progress returns at
void (*refreshCallback)() = nullptr;
int64_t timerNext = 0;  // without a timer thread: the next refresh whose callback is due
int64_t lastSeekPump = 0;
int64_t lastSeekNote = 0;

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int64_t HostNow() { return host.now ? host.now() : 0; }

// The clock as the show sees it: it stands still while paused.
int64_t ShowNow() {
  int64_t paused = pausedAtNs.load();
  return paused >= 0 ? paused : HostNow();
}

// Refresh `refresh` begins now: rounded as PacerRefreshTime rounds, so that
// it is the refresh in progress and not the one before.
void StartClockAt(int64_t refresh) {
  pausedAtNs.store(-1);
  startNs.store(HostNow() - CeilDiv(refresh * kSecond, kRefreshesPerSecond));
}

// Without a timer thread the callback runs from the waits, for every
// refresh whose moment has come; the core reads the count only there.
void RunDueCallbacks() {
  if (host.startTimer) return;
  int64_t now = ShowNow();
  while (refreshCallback && now >= PacerRefreshTime(timerNext) - kPacerTimerLead) {
    refreshCallback();
    ++timerNext;
  }
}

// Gives the host its turn until refresh `refresh` begins (a pause on the
// way moves it later) or, for a refresh below 0, until `fixed`. A seek
// asked for meanwhile ends the sleep.
void Sleep(int64_t refresh, int64_t fixed) {
  for (;;) {
    if (host.pump) host.pump();
    RunDueCallbacks();
    int64_t now = HostNow();
    int64_t when = refresh >= 0 ? PacerRefreshTime(refresh) : fixed;
    if (now >= when || SeekRunning()) return;
    host.sleepUntil(host.sleepSlice > 0 ? std::min(when, now + host.sleepSlice) : when);
  }
}

void Present(int64_t refresh) {
  if (screenOpen) host.present(refresh);
  lastPresented = refresh;
}

void NoteProgress() {
  lastSeekNote = HostNow();
  if (host.note) host.note(SeekProgressNote(), true);
}

void SeekPump() {
  int64_t now = HostNow();
  if (now - lastSeekPump < kSeekPumpEvery) return;
  lastSeekPump = now;
  if (host.pump) host.pump();
  host.sleepUntil(now);
  if (SeekRunning() && now - lastSeekNote >= kSeekNoteEvery) NoteProgress();
}

// The seek reached `refresh`: it begins now, its picture is shown, the
// show's timer runs from the next one on. Paused, the clock stands at it.
// A seek that ends as the screen closes (a target past the show's end)
// leaves nothing running: the show is shutting down.
void ResumeAfterSeek(int64_t refresh) {
  StartClockAt(refresh);
  if (PlatformPaused()) PacerPause();
  lastRetrace = refresh;  // the wait it landed in shows it, and returns at the next
  timerNext = refresh + 1;
  if (!screenOpen || !PlatformScreenOpen()) return;
  Present(refresh);
  if (refreshCallback && host.startTimer) host.startTimer(refreshCallback);
  if (host.note) host.note(SeekPlaceNote(refresh), false);
}

}  // namespace

void PacerUse(const PacerHost& chosen) {
  host = chosen;
  StartClockAt(0);
}

void PacerOpen(uint32_t ticks) {
  screenOpen = true;
  startTicks = ticks;
  StartClockAt(0);
  lastRetrace = lastPresented = waitingFor = -1;
  SeekAttach({startTicks, ResumeAfterSeek, SeekPump});
  if (SeekRunning()) NoteProgress();
}

void PacerClose() { screenOpen = false; }

bool PacerInRealTime() { return screenOpen.load() && !SeekRunning(); }

int64_t PacerRefresh() {
  return FloorDiv((ShowNow() - startNs.load()) * kRefreshesPerSecond, kSecond);
}

// Rounded up, so that the refresh in progress at that moment is k.
int64_t PacerRefreshTime(int64_t k) {
  return startNs.load() + CeilDiv(k * kSecond, kRefreshesPerSecond);
}

bool PacerClockPaused() { return pausedAtNs.load() >= 0; }

void PacerPause() {
  if (pausedAtNs.load() < 0) pausedAtNs.store(HostNow());
}

void PacerResume() {
  int64_t paused = pausedAtNs.load();
  if (paused < 0) return;
  startNs.fetch_add(HostNow() - paused);
  pausedAtNs.store(-1);
}

// The screen drawn for the refresh that ends is shown once, at its wait.
void PacerWaitRetrace() {
  if (screenOpen) host.present(lastRetrace >= 0 ? lastRetrace : PacerRefresh());
  int64_t target = std::max(PacerRefresh() + 1, lastRetrace + 1);
  waitingFor = target;
  Sleep(target, 0);
  waitingFor = -1;
  lastRetrace = target;
  lastPresented = target - 1;
}

uint32_t PacerReadTicks(bool repeated) {
  if (repeated) PacerSleepFor(kMillisecond);
  RunDueCallbacks();
  if (int64_t now = PacerRefresh(); screenOpen && now != lastPresented) Present(now);
  int64_t elapsed = std::max<int64_t>(0, ShowNow() - startNs.load());
  return BiosTicksAfter(startTicks, static_cast<uint64_t>(elapsed / 1000), 1000000);
}

void PacerSleepFor(int64_t ns) { Sleep(-1, HostNow() + ns); }

// A seek's refreshes run the show's timer; the backend's own starts only
// once no seek runs.
void PacerStartRefreshTimer(void (*callback)()) {
  refreshCallback = callback;
  timerNext = PacerRefresh() + 1;
  if (host.startTimer && !SeekRunning()) host.startTimer(callback);
}

void PacerStopRefreshTimer() {
  refreshCallback = nullptr;
  if (host.stopTimer) host.stopTimer();
}

// A seek starts in the refresh the show is in: the one a retrace wait in
// progress returns at. The timer has run for every refresh up to it, as the
// seek's refreshes run it; one that has not begun yet gets its run now.
void PacerSeek(SeekMove move, const SeekTarget* target) {
  if (!screenOpen) return;
  bool wasRunning = SeekRunning();
  int64_t shown = PacerRefresh();
  int64_t now = waitingFor >= 0 ? waitingFor : shown;
  if (target)
    SeekTo(*target, wasRunning ? SeekRefresh() : now);
  else
    SeekBy(move, now, shown);
  if (wasRunning || !SeekRunning()) return;
  if (host.stopTimer) timerNext = host.stopTimer();
  while (refreshCallback && timerNext >= 0 && timerNext <= now) {
    refreshCallback();
    ++timerNext;
  }
  NoteProgress();
}
