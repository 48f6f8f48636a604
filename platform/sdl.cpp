// The real backend: the SDL window, the 70 Hz refresh clock, the keyboard,
// the BIOS tick counter on the steady clock and the text console.
#include "platform/sdl.h"

#include <SDL.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/pacer.h"
#include "platform/process.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_config.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_notes.h"
#include "platform/sdl_start.h"
#include "platform/sdl_window.h"
#include "platform/timing.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

std::deque<int> keyQueue;
bool videoStarted = false;
SteadyClock::time_point lastMotion;  // the cursor hides a second after it
bool cursorShown = true;
SteadyClock::time_point noteUntil;  // a note in the title bar shows until then
bool noteShown = false;
SteadyClock::time_point escapeAt;  // when the last ESC was queued
bool escapeNoted = true;           // its note, when it waited, was shown

constexpr auto kCursorHides = std::chrono::seconds(1);
constexpr auto kNoteLasts = std::chrono::milliseconds(1500);
constexpr int kVolumeStep = 10;
// An ESC still queued after this is in a part of the show that does not
// read keys: the viewer is told when it will count.
constexpr auto kEscapeWaits = std::chrono::milliseconds(150);
constexpr const char* kEscapeNote = "ESC: the show ends at the next scene, Q quits now";
constexpr const char* kPausedNote = "Paused";
// A paused window looks at its events this often, more often while a note fades.
constexpr int kPausedLookMs = 50;
constexpr int kPausedFadeLookMs = 15;
// The pacer's waits sleep in slices of this, pumping events between them,
// so that the window stays responsive and a quit request is seen within the
// refresh.
constexpr int64_t kSleepSlice = 1000000;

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
  NoteShow(AudioMuted() ? "Muted" : "Volume " + std::to_string(AudioVolume()) + " %");
}

void SaveScreenshot() {
  std::string why;
  std::string path = WindowSaveScreenshot(&why);
  if (path.empty()) return NoteShow("Screenshot failed: " + why);
  ShowNote("saved " + path);
  NoteShow("Screenshot saved: " + path.substr(path.find_last_of('/') + 1));
}

// A seek's progress stays in the title bar and over the picture while it
// runs; where it arrived, for a while.
void NoteSeek(const std::string& note, bool seeking) {
  std::string onScreen = note;
  if (!onScreen.empty()) onScreen[0] = static_cast<char>(std::toupper(onScreen[0]));
  if (!seeking) {
    NoteShow(onScreen, SeekStepFraction());
    return ShowNote(note);
  }
  NoteHold(onScreen, SeekStepFraction());
  WindowSetTitleNote(note.c_str());
  WindowPresent();
  noteShown = false;
}

void Act(ViewerAction action, SeekMove move) {
  switch (action) {
    case ViewerAction::kSeek:
      PacerSeek(move);
      break;
    case ViewerAction::kFullscreen:
      WindowToggleFullscreen();
      break;
    case ViewerAction::kPause:
      PlatformSetPaused(!PlatformPaused());
      break;
    case ViewerAction::kScreenshot:
      SaveScreenshot();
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

void QueueKey(int code) {
  keyQueue.push_back(code);
  if (code != kKeyEscape) return;
  escapeAt = SteadyClock::now();
  escapeNoted = false;
}

// An ESC that no scene has read for a while waits for one that polls. In
// the last step no scene follows: the show ends as ever and the note would
// promise what does not come.
void NoteWaitingEscape(SteadyClock::time_point now) {
  if (escapeNoted || now - escapeAt < kEscapeWaits) return;
  escapeNoted = true;
  if (SeekStepFraction() >= 1) return;
  if (std::find(keyQueue.begin(), keyQueue.end(), kKeyEscape) != keyQueue.end())
    NoteShow(kEscapeNote);
}

void HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) RequestQuit(1);
  if (e.type == SDL_MOUSEMOTION) {
    lastMotion = SteadyClock::now();
    if (!cursorShown) SDL_ShowCursor(SDL_ENABLE);
    cursorShown = true;
  }
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.clicks == 2)
    WindowToggleFullscreen();
  if (e.type == SDL_WINDOWEVENT) {
    WindowNeedsRedraw();
    if (PlatformPaused()) WindowPresent();
  }
  if (e.type != SDL_KEYDOWN) return;
  SeekMove move = SeekMove::kForward;
  ViewerAction action = ViewerActionFor(e.key, &move);
  if (action != ViewerAction::kNone)
    Act(action, move);
  else if (int code = KeyCode(e.key.keysym); code && !SeekRunning())
    QueueKey(code);  // keys typed while seeking are not the show's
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
  NoteWaitingEscape(now);
}

// The core stays inside its wait for as long as the pause lasts; the window
// keeps answering, and a quit request ends the pause.
void HoldWhilePaused() {
  PacerPause();
  RefreshTimerWake();
  if (!noteShown) WindowSetTitleNote("paused");
  while (PlatformPaused() && !QuitPending() && !SeekRunning()) {
    if (NotesLook() == 0) NoteHold(kPausedNote);
    WindowPresent();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, NotesFading() ? kPausedFadeLookMs : kPausedLookMs)) HandleEvent(e);
    UpdateCursorAndTitle();
  }
  PacerResume();
  RefreshTimerWake();
  if (!noteShown) WindowSetTitleNote(nullptr);
  if (NoteHeld(kPausedNote)) NoteShow("");
}

void PumpEvents() {
  if (!videoStarted) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  UpdateCursorAndTitle();
  if (PlatformPaused() && !SeekRunning()) HoldWhilePaused();
}

void SleepUntil(int64_t ns) {
  std::this_thread::sleep_until(SteadyClock::time_point(std::chrono::nanoseconds(ns)));
}

void Present(int64_t) {
  if (WindowIsOpen()) WindowPresent(true);
}

// The window's side of the real-time rules.
const PacerHost kHost = {
    SteadyNow,  SleepUntil, kSleepSlice,       Present,
    PumpEvents, NoteSeek,   RefreshTimerStart, RefreshTimerStop,
};
// The sound layer's refresh timer can run before the screen opens.
const bool kHostUsed = (PacerUse(kHost), true);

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
               SdlConfigured().programName);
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
  std::string x11Error;
  videoStarted = SdlStartVideo(&x11Error);
  // X11's own reason, when it failed and SDL went on to another driver.
  std::string x11 = x11Error.empty() ? "" : " (X11: " + x11Error + ")";
  if (!videoStarted) {
    std::fprintf(stderr, "%s: no display: %s%s\n", SdlConfigured().programName, SDL_GetError(),
                 x11.c_str());
    return false;
  }
  if (!ShowsNothing(SDL_GetCurrentVideoDriver())) return true;
  std::fprintf(stderr,
               "%s: no display: the display in DISPLAY or WAYLAND_DISPLAY cannot be opened%s\n",
               SdlConfigured().programName, x11.c_str());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
  return false;
}

bool OpenScreen() {
  if (!DisplayAvailable() || !WindowOpen()) return false;
  lastMotion = SteadyClock::now();
  cursorShown = true;
  if (SdlConfigured().volume >= 0) AudioSetVolume(SdlConfigured().volume);
  PacerOpen(SdlConfigured().startTicks);
  return true;
}

void CloseScreen() {
  PacerClose();
  WindowClose();
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
}

// While a seek runs the pacer pumps the events, at its own pace.
bool KeyWaiting() {
  if (!SeekRunning()) PumpEvents();
  return !keyQueue.empty();
}

int ReadKey() {
  if (!SeekRunning()) PumpEvents();
  if (keyQueue.empty()) return -1;
  int code = keyQueue.front();
  keyQueue.pop_front();
  return code;
}

// Once the window is gone, a key comes from the terminal, read raw.
int WaitKeyConsole() {
  if (WindowIsOpen()) {
    while (keyQueue.empty()) PacerSleepFor(5000000);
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

}  // namespace

const PlatformBackend SdlBackend = {
    "sdl",
    DisplayAvailable,
    OpenScreen,
    CloseScreen,
    PacerWaitRetrace,
    PacerReadTicks,
    KeyWaiting,
    ReadKey,
    WaitKeyConsole,
    PacerStartRefreshTimer,
    PacerStopRefreshTimer,
    nullptr,
};
