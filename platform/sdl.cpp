// The real backend: the SDL window, the 70 Hz refresh clock, the keyboard,
// the BIOS tick counter on the steady clock and the text console.
#include "platform/sdl.h"

#include <SDL.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <thread>

#include "platform/process.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_start.h"
#include "platform/sdl_window.h"
#include "platform/setting_rules.h"

namespace {

std::deque<int> keyQueue;
int64_t lastRetrace = -1;    // the refresh the last retrace wait returned at
int64_t lastPresented = -1;  // the refresh whose screen the window shows
uint32_t startTicks = 0;     // BIOS ticks at refresh 0
bool videoStarted = false;

// Key codes as the show knows them: ASCII where there is one.
int KeyCode(const SDL_Keysym& key) {
  if (key.sym == SDLK_ESCAPE) return kKeyEscape;
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return 13;
  if (key.sym > 0 && key.sym < 128) return static_cast<int>(key.sym);
  return 0;
}

bool IsFullscreenToggle(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

void PumpEvents() {
  if (!videoStarted) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) RequestQuit(1);
    if (e.type == SDL_KEYDOWN && IsFullscreenToggle(e.key.keysym)) {
      if (!e.key.repeat) WindowToggleFullscreen();
    } else if (e.type == SDL_KEYDOWN) {
      if (int code = KeyCode(e.key.keysym)) keyQueue.push_back(code);
    }
  }
}

void PresentIfNewRefresh() {
  int64_t now = RefreshClockCurrent();
  if (now == lastPresented || !WindowIsOpen()) return;
  WindowPresent();
  lastPresented = now;
}

// Sleeps in slices of at most a millisecond, pumping events, so the window
// stays responsive and a quit request is seen within the refresh.
void SleepUntil(RefreshTime when) {
  for (;;) {
    PumpEvents();
    auto now = std::chrono::steady_clock::now();
    if (now >= when) return;
    std::this_thread::sleep_for(
        std::min<std::chrono::nanoseconds>(when - now, std::chrono::milliseconds(1)));
  }
}

bool DisplayAvailable() {
  if (!videoStarted) videoStarted = SdlStartSubsystem(SDL_INIT_VIDEO);
  return videoStarted;
}

bool OpenScreen() {
  // Read first, so that a warning about it comes before the window.
  startTicks = static_cast<uint32_t>(EnvSetting("DEMO_START_TICKS").number);
  if (!DisplayAvailable() || !WindowOpen()) return false;
  RefreshClockStart();
  lastRetrace = lastPresented = -1;
  return true;
}

void CloseScreen() {
  WindowClose();
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
}

// A retrace already in progress is not used: the wait takes the next
// refresh that has not begun yet, and at least the one after the last wait.
void WaitRetrace() {
  if (WindowIsOpen()) WindowPresent();
  int64_t target = std::max(RefreshClockCurrent() + 1, lastRetrace + 1);
  SleepUntil(RefreshClockTime(target));
  lastRetrace = target;
  lastPresented = target - 1;
}

uint32_t ReadTicks(bool repeated) {
  if (repeated) SleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
  PresentIfNewRefresh();
  auto elapsed = std::chrono::steady_clock::now() - RefreshClockTime(0);
  int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
  // In microseconds the product stays within 64 bits for years.
  uint64_t ticks =
      static_cast<uint64_t>(ns / 1000) * kBiosTicksPer10000Seconds / (10000 * 1000000ULL);
  return static_cast<uint32_t>((startTicks + ticks) % kBiosTicksPerDay);
}

bool KeyWaiting() {
  PumpEvents();
  return !keyQueue.empty();
}

int ReadKey() {
  PumpEvents();
  if (keyQueue.empty()) return -1;
  int code = keyQueue.front();
  keyQueue.pop_front();
  return code;
}

// Once the window is gone, a key comes from the terminal, read raw.
int WaitKeyConsole() {
  if (WindowIsOpen()) {
    while (keyQueue.empty())
      SleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    return ReadKey();
  }
  if (!isatty(STDIN_FILENO)) return -1;
  termios saved, raw;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return -1;
  raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  unsigned char c = 0;
  ssize_t n = read(STDIN_FILENO, &c, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return n == 1 ? c : -1;
}

void StartRefreshTimer(void (*callback)()) { RefreshClockStartTimer(callback); }
void StopRefreshTimer() { RefreshClockStopTimer(); }

}  // namespace

const PlatformBackend SdlBackend = {
    "sdl",      DisplayAvailable, OpenScreen,     CloseScreen,       WaitRetrace,      ReadTicks,
    KeyWaiting, ReadKey,          WaitKeyConsole, StartRefreshTimer, StopRefreshTimer,
};
