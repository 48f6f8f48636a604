#include "platform/web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/process.h"
#include "platform/seek.h"
#include "platform/settings.h"

// The script half (web_library.js).
extern "C" {
double webShowTime();  // milliseconds of show time: the page's clock, stopped while hidden
bool webScreenOpen(bool squarePixels, bool integerScale);
void webScreenClose();
void webShowFrame(const uint8_t* rgba, int refresh);
int webKeyCount();
int webKeyPop();
void webSeekNote(const char* note, bool seeking);
}

namespace {

double clockStart = 0;       // show time at which refresh 0 begins
int64_t lastRetrace = -1;    // the refresh the last retrace wait returned at
int64_t lastPresented = -1;  // the refresh whose screen the canvas shows
int64_t timerNext = 0;       // the next refresh whose callback is due
void (*refreshCallback)() = nullptr;
uint32_t startTicks = 0;  // BIOS ticks at refresh 0
bool screenOpen = false;
int64_t waitingFor = -1;  // the refresh a retrace wait in progress returns at
double lastSeekPump = 0;  // when a seek last gave the page its turn, page time
// RGBA bytes of the screen through the DAC, what the page draws.
uint8_t frame[kScreenBytes * 4];

// The callback runs this long before its refresh, so that a frame loop
// waiting for that retrace already sees the new count.
constexpr double kTimerLeadMs = 0.5;

int64_t RefreshCurrent() {
  return static_cast<int64_t>(
      std::floor((webShowTime() - clockStart) * kRefreshesPerSecond / 1000));
}

double RefreshTime(int64_t k) { return clockStart + k * 1000.0 / kRefreshesPerSecond; }

// Without a timer thread the refresh callback is run from the waits, for
// every refresh whose moment has passed; the core reads the count only there.
void RunDueCallbacks() {
  if (!refreshCallback) return;
  double now = webShowTime();
  while (refreshCallback && now >= RefreshTime(timerNext) - kTimerLeadMs) {
    refreshCallback();
    ++timerNext;
  }
}

// Hands control to the browser until `when`: its events, the audio requests
// and the drawing on the display's own refresh run meanwhile. A seek asked
// for meanwhile ends the wait.
void SleepUntil(double when) {
  for (;;) {
    RunDueCallbacks();
    double left = when - webShowTime();
    if (left <= 0 || SeekRunning()) return;
    emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
  }
}

void Present(int64_t refresh) {
  uint32_t colours[256];
  const uint8_t* dac = DacEntries();
  for (int i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | uint32_t{DacTo8Bit(dac[i * 3 + 2])} << 16 |
                 uint32_t{DacTo8Bit(dac[i * 3 + 1])} << 8 | DacTo8Bit(dac[i * 3]);
  const uint8_t* screen = PlatformScreen();
  for (int i = 0; i < kScreenBytes; ++i) {
    uint32_t c = colours[screen[i]];  // little-endian: R, G, B, A in memory
    std::memcpy(frame + i * 4, &c, 4);
  }
  webShowFrame(frame, static_cast<int>(refresh));
  lastPresented = refresh;
}

void PresentIfNewRefresh() {
  int64_t now = RefreshCurrent();
  if (screenOpen && now != lastPresented) Present(now);
}

void NoteSeek() {
  std::string note = SeekProgressNote();
  webSeekNote(note.c_str(), true);
}

// While a seek runs the page gets its turn every 10 ms: keys, the audio's
// requests (silence), the note of how far the seek has come.
void PumpWhileSeeking() {
  double now = emscripten_get_now();
  if (now - lastSeekPump < 10) return;
  lastSeekPump = now;
  NoteSeek();
  emscripten_sleep(0);
}

// The seek reached `refresh`: it begins now and its picture is on the
// canvas; the show's timer runs from the next one on.
void ResumeAfterSeek(int64_t refresh) {
  clockStart = webShowTime() - refresh * 1000.0 / kRefreshesPerSecond;
  lastRetrace = refresh - 1;
  timerNext = refresh + 1;
  if (screenOpen) Present(refresh);
  std::string note = SeekPlaceNote(refresh);
  webSeekNote(note.c_str(), false);
}

bool DisplayAvailable() { return true; }

bool OpenScreen() {
  // The page's address gives the settings as the environment; they are checked as everywhere.
  if (!webScreenOpen(ReadSetting("DEMO_ASPECT").number == kAspectSquare,
                     ReadSetting("DEMO_SCALING").number == kScalingInteger))
    return false;
  screenOpen = true;
  clockStart = webShowTime();
  lastRetrace = lastPresented = -1;
  startTicks = static_cast<uint32_t>(ReadSetting("DEMO_START_TICKS").number);
  SeekAttach({startTicks, ResumeAfterSeek, PumpWhileSeeking});
  return true;
}

void CloseScreen() {
  screenOpen = false;
  webScreenClose();
}

// A retrace already in progress is not used: the wait takes the next
// refresh that has not begun yet, and at least the one after the last wait.
void WaitRetrace() {
  if (screenOpen) Present(lastRetrace >= 0 ? lastRetrace : RefreshCurrent());
  int64_t target = std::max(RefreshCurrent() + 1, lastRetrace + 1);
  waitingFor = target;
  SleepUntil(RefreshTime(target));
  waitingFor = -1;
  lastRetrace = target;
  lastPresented = target - 1;
}

uint32_t ReadTicks(bool repeated) {
  if (repeated) SleepUntil(webShowTime() + 1);
  RunDueCallbacks();
  PresentIfNewRefresh();
  double elapsedMs = webShowTime() - RefreshTime(0);
  // 18.2065 ticks per second, counted in whole microseconds as the real backend does.
  uint64_t ticks = static_cast<uint64_t>(std::max(0.0, elapsedMs * 1000)) * 182065 / 10000000000ULL;
  return static_cast<uint32_t>((startTicks + ticks) % kBiosTicksPerDay);
}

// The page's keys of the show typed while seeking are dropped there.
bool KeyWaiting() { return webKeyCount() > 0; }
int ReadKey() { return webKeyCount() > 0 ? webKeyPop() : -1; }
int WaitKeyConsole() { return -1; }  // a page has no terminal to read from

void StartRefreshTimer(void (*callback)()) {
  refreshCallback = callback;
  timerNext = RefreshCurrent() + 1;
}

// A seek starts in the refresh the show is in: the one a retrace wait in
// progress returns at. The timer has run for every refresh up to it, as the
// seek's refreshes run it.
void StartSeek(SeekMove move, const SeekTarget* target) {
  if (!screenOpen) return;
  bool wasRunning = SeekRunning();
  int64_t shown = RefreshCurrent();
  int64_t now = waitingFor >= 0 ? waitingFor : shown;
  if (target)
    SeekTo(*target, wasRunning ? SeekRefresh() : now);
  else
    SeekBy(move, now, shown);
  if (wasRunning || !SeekRunning()) return;
  while (refreshCallback && timerNext <= now) {
    refreshCallback();
    ++timerNext;
  }
  NoteSeek();
}

void StopRefreshTimer() { refreshCallback = nullptr; }

}  // namespace

// The page's seek keys (0 to 4: ten seconds on, back, the next step, the
// previous one, the start) and its timeline (a step, or a refresh).
extern "C" EMSCRIPTEN_KEEPALIVE void WebSeekBy(int move) {
  if (move >= 0 && move <= static_cast<int>(SeekMove::kStart))
    StartSeek(static_cast<SeekMove>(move), nullptr);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSeekTo(int refresh, int step) {
  SeekTarget target{refresh, step};
  StartSeek(SeekMove::kStart, &target);
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebSeekRunning() { return SeekRunning() ? 1 : 0; }

const PlatformBackend WebBackend = {
    "web",      DisplayAvailable, OpenScreen,     CloseScreen,       WaitRetrace,      ReadTicks,
    KeyWaiting, ReadKey,          WaitKeyConsole, StartRefreshTimer, StopRefreshTimer,
};
