// The real backend: the SDL window, the 70 Hz refresh clock, the keyboard,
// the BIOS tick counter on the steady clock and the text console.
#include "platform/sdl.h"

#include <SDL.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "platform/audio.h"
#include "platform/process.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_start.h"
#include "platform/sdl_window.h"
#include "platform/seek.h"
#include "platform/settings.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

std::deque<int> keyQueue;
int64_t lastRetrace = -1;    // the refresh the last retrace wait returned at
int64_t lastPresented = -1;  // the refresh whose screen the window shows
uint32_t startTicks = 0;     // BIOS ticks at refresh 0
bool videoStarted = false;
SteadyClock::time_point lastMotion;  // the cursor hides a second after it
bool cursorShown = true;
SteadyClock::time_point noteUntil;  // a note in the title bar shows until then
bool noteShown = false;
int64_t waitingFor = -1;              // the refresh a retrace wait in progress returns at
void (*refreshCallback)() = nullptr;  // the show's timer, started once no seek runs
SteadyClock::time_point lastSeekPump;
SteadyClock::time_point lastSeekNote;

constexpr auto kCursorHides = std::chrono::seconds(1);
constexpr auto kNoteLasts = std::chrono::milliseconds(1500);
constexpr int kVolumeStep = 10;
// While a seek runs the window is looked at this often, and its progress
// written to the title bar.
constexpr auto kSeekPumpEvery = std::chrono::milliseconds(10);
constexpr auto kSeekNoteEvery = std::chrono::milliseconds(100);

// Key codes as the show knows them: ASCII where there is one.
int KeyCode(const SDL_Keysym& key) {
  if (key.sym == SDLK_ESCAPE) return kKeyEscape;
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return 13;
  if (key.sym > 0 && key.sym < 128) return static_cast<int>(key.sym);
  return 0;
}

void ShowNote(const std::string& note) {
  WindowSetTitleNote(note.c_str());
  noteShown = true;
  noteUntil = SteadyClock::now() + kNoteLasts;
}

void ShowVolume() {
  ShowNote(AudioMuted() ? "muted" : "volume " + std::to_string(AudioVolume()) + "%");
}

void HoldWhilePaused();

void ShowSeekProgress() {
  WindowSetTitleNote(SeekProgressNote().c_str());
  noteShown = false;
  lastSeekNote = SteadyClock::now();
}

// The refresh the show is in, where a seek starts from: the one a retrace
// wait in progress returns at; and the one the window shows. The show's
// timer has run for every refresh up to the one the show is in, as the
// seek's refreshes run it; one that has not begun yet gets its run now.
void StartSeek(SeekMove move) {
  bool wasRunning = SeekRunning();
  int64_t shown = RefreshClockCurrent();
  int64_t now = waitingFor >= 0 ? waitingFor : shown;
  SeekBy(move, now, shown);
  if (wasRunning || !SeekRunning()) return;
  int64_t next = RefreshClockStopTimer();
  for (int64_t k = next; next >= 0 && k <= now && refreshCallback; ++k) refreshCallback();
  ShowSeekProgress();
}

// The seek reached `refresh`: it begins now, its picture is on screen, the
// show's timer runs from the next one on. Paused, the clock stands at it.
void ResumeAfterSeek(int64_t refresh) {
  RefreshClockStart(refresh);
  if (PlatformPaused()) RefreshClockPause();
  lastRetrace = refresh - 1;
  if (WindowIsOpen()) WindowPresent();
  lastPresented = refresh;
  if (refreshCallback) RefreshClockStartTimer(refreshCallback);
  ShowNote(SeekPlaceNote(refresh));
}

struct SeekAction {
  ViewerAction action;
  SeekMove move;
};

const SeekAction kSeekActions[] = {
    {ViewerAction::kSeekForward, SeekMove::kForward},
    {ViewerAction::kSeekBack, SeekMove::kBack},
    {ViewerAction::kNextStep, SeekMove::kNextStep},
    {ViewerAction::kPreviousStep, SeekMove::kPreviousStep},
    {ViewerAction::kSeekStart, SeekMove::kStart},
};

void Act(ViewerAction action) {
  for (const SeekAction& seek : kSeekActions)
    if (seek.action == action) return StartSeek(seek.move);
  switch (action) {
    case ViewerAction::kFullscreen:
      WindowToggleFullscreen();
      break;
    case ViewerAction::kPause:
      PlatformSetPaused(!PlatformPaused());
      break;
    case ViewerAction::kScreenshot:
      if (std::string path = WindowSaveScreenshot(); !path.empty()) ShowNote("saved " + path);
      break;
    case ViewerAction::kMute:
      AudioSetMuted(!AudioMuted());
      ShowVolume();
      break;
    case ViewerAction::kVolumeUp:
    case ViewerAction::kVolumeDown:
      AudioSetMuted(false);
      AudioSetVolume(AudioVolume() +
                     (action == ViewerAction::kVolumeUp ? kVolumeStep : -kVolumeStep));
      ShowVolume();
      break;
    case ViewerAction::kQuit:
      RequestQuit(1);
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) RequestQuit(1);
  if (e.type == SDL_MOUSEMOTION) {
    lastMotion = SteadyClock::now();
    if (!cursorShown) SDL_ShowCursor(SDL_ENABLE);
    cursorShown = true;
  }
  if (e.type == SDL_WINDOWEVENT && PlatformPaused()) WindowPresent();
  if (e.type != SDL_KEYDOWN) return;
  ViewerAction action = ViewerActionFor(e.key);
  if (action != ViewerAction::kNone)
    Act(action);
  else if (int code = KeyCode(e.key.keysym); code && !SeekRunning())
    keyQueue.push_back(code);  // keys typed while seeking are not the show's
}

void UpdateCursorAndTitle() {
  auto now = SteadyClock::now();
  if (cursorShown && now - lastMotion > kCursorHides) {
    SDL_ShowCursor(SDL_DISABLE);
    cursorShown = false;
  }
  if (noteShown && now > noteUntil) {
    WindowSetTitleNote(PlatformPaused() ? "paused" : nullptr);
    noteShown = false;
  }
}

void PumpEvents() {
  if (!videoStarted) return;
  if (SeekRunning()) {
    auto now = SteadyClock::now();
    if (now - lastSeekPump < kSeekPumpEvery) return;
    lastSeekPump = now;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  UpdateCursorAndTitle();
  if (SeekRunning()) {
    if (SteadyClock::now() - lastSeekNote >= kSeekNoteEvery) ShowSeekProgress();
  } else if (PlatformPaused()) {
    HoldWhilePaused();
  }
}

// The core stays inside its wait for as long as the pause lasts; the window
// keeps answering, and a quit request ends the pause.
void HoldWhilePaused() {
  RefreshClockPause();
  if (!noteShown) WindowSetTitleNote("paused");
  while (PlatformPaused() && !QuitPending() && !SeekRunning()) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 50)) HandleEvent(e);
    UpdateCursorAndTitle();
  }
  RefreshClockResume();
  if (!noteShown) WindowSetTitleNote(nullptr);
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
    auto now = SteadyClock::now();
    if (now >= when || SeekRunning()) return;
    std::this_thread::sleep_for(
        std::min<std::chrono::nanoseconds>(when - now, std::chrono::milliseconds(1)));
  }
}

// The same until refresh `k` begins, which a pause on the way moves later.
void SleepUntilRefresh(int64_t k) {
  for (;;) {
    PumpEvents();
    auto now = SteadyClock::now();
    auto when = RefreshClockTime(k);
    if (now >= when || SeekRunning()) return;
    std::this_thread::sleep_for(
        std::min<std::chrono::nanoseconds>(when - now, std::chrono::milliseconds(1)));
  }
}

// Without a display SDL would fall back to a driver that shows nothing and
// the show would play unseen; that is a missing display unless the user
// asked for a driver by name.
bool DisplayReachable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return true;
  std::fprintf(stderr,
               "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER "
               "chooses a video driver explicitly)\n",
               ProgramName());
  return false;
}

// A driver SDL falls back to when the display named cannot be opened; it
// shows nothing. Named in SDL_VIDEODRIVER, it is the user's choice.
bool ShowsNothing(const char* driver) {
  const char* named = std::getenv("SDL_VIDEODRIVER");
  if (named && *named) return false;
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
}

bool DisplayAvailable() {
  if (videoStarted) return true;
  if (!DisplayReachable()) return false;
  // The window's class, which desktops match with the program's desktop entry.
  setenv("SDL_VIDEO_X11_WMCLASS", "sailing-demo", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "sailing-demo", 0);
  videoStarted = SdlStartSubsystem(SDL_INIT_VIDEO);
  if (!videoStarted) {
    std::fprintf(stderr, "%s: no display: %s\n", ProgramName(), SDL_GetError());
    return false;
  }
  if (!ShowsNothing(SDL_GetCurrentVideoDriver())) return true;
  std::fprintf(stderr,
               "%s: no display: the display in DISPLAY or WAYLAND_DISPLAY cannot be opened\n",
               ProgramName());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
  return false;
}

bool OpenScreen() {
  // Read first, so that a warning about it comes before the window.
  startTicks = static_cast<uint32_t>(ReadSetting("DEMO_START_TICKS").number);
  if (!DisplayAvailable() || !WindowOpen()) return false;
  RefreshClockStart();
  lastRetrace = lastPresented = -1;
  lastMotion = SteadyClock::now();
  cursorShown = true;
  if (SettingValue volume = ReadSetting("DEMO_VOLUME"); volume.given)
    AudioSetVolume(static_cast<int>(volume.number));
  SeekAttach({startTicks, ResumeAfterSeek, PumpEvents});
  if (SeekRunning()) ShowSeekProgress();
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
  waitingFor = target;
  SleepUntilRefresh(target);
  waitingFor = -1;
  lastRetrace = target;
  lastPresented = target - 1;
}

uint32_t ReadTicks(bool repeated) {
  if (repeated) SleepUntil(SteadyClock::now() + std::chrono::milliseconds(1));
  PresentIfNewRefresh();
  auto elapsed = SteadyClock::now() - RefreshClockTime(0);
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
    while (keyQueue.empty()) SleepUntil(SteadyClock::now() + std::chrono::milliseconds(5));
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

void StartRefreshTimer(void (*callback)()) {
  refreshCallback = callback;
  if (!SeekRunning()) RefreshClockStartTimer(callback);
}

void StopRefreshTimer() {
  refreshCallback = nullptr;
  RefreshClockStopTimer();
}

}  // namespace

const PlatformBackend SdlBackend = {
    "sdl",      DisplayAvailable, OpenScreen,     CloseScreen,       WaitRetrace,      ReadTicks,
    KeyWaiting, ReadKey,          WaitKeyConsole, StartRefreshTimer, StopRefreshTimer,
};
