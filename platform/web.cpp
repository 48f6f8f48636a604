#include "platform/web.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/pacer.h"
#include "platform/picture_layout.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/seek_keys.h"
#include "platform/timing.h"

// The script half (web_library.js).
extern "C" {
double webShowTime();  // milliseconds of show time: the page's clock, stopped while hidden
// The picture's settings, and the seek keys the page is to hand back by place.
bool webScreenOpen(bool squarePixels, bool integerScale, const char* seekKeys);
void webScreenClose();
void webShowFrame(const uint8_t* rgba, int refresh);
int webKeyCount();
int webKeyPop();
void webSeekNote(const char* note, bool seeking);
}

namespace {

// RGBA bytes of the screen through the DAC, what the page draws.
uint8_t frame[kScreenBytes * 4];

// Show time in nanoseconds: the page's clock, stopped while hidden.
int64_t ShowNow() { return static_cast<int64_t>(webShowTime() * 1e6); }

// Hands control to the browser until then: its events, the audio requests
// and the drawing on the display's own refresh run meanwhile.
void SleepUntil(int64_t ns) {
  int64_t left = ns - ShowNow();
  emscripten_sleep(left > 0 ? static_cast<unsigned>((left + 999999) / 1000000) : 0);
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
}

void NoteSeek(const std::string& note, bool seeking) { webSeekNote(note.c_str(), seeking); }

// The page's pause holds the show inside its wait, as the window's does;
// the page's events and a seek asked for go on meanwhile.
void HoldWhilePaused() {
  if (!PlatformPaused() || SeekRunning()) return;
  PacerPause();
  while (PlatformPaused() && !SeekRunning()) emscripten_sleep(50);
  PacerResume();
}

WebConfig config;
// Where the page's address asks the show to start, taken at the opening.
SeekTarget startTarget;
bool startGiven = false;

// The page's side of the real-time rules: its events come while it sleeps,
// and the waits run the refresh timer.
const PacerHost kHost = {ShowNow,         SleepUntil, 0,       Present,
                         HoldWhilePaused, NoteSeek,   nullptr, nullptr};
// The sound layer's refresh timer can run before the screen opens.
const bool kHostUsed = (PacerUse(kHost), true);

bool DisplayAvailable() { return true; }

bool OpenScreen() {
  if (!webScreenOpen(config.squarePixels, config.integerScale, SeekPageKeys().c_str()))
    return false;
  PacerOpen(config.startTicks);
  if (startGiven) PacerSeek(SeekMove::kStart, &startTarget);
  startGiven = false;
  return true;
}

void CloseScreen() {
  PacerClose();
  webScreenClose();
}

// The page's keys of the show typed while seeking are dropped there.
bool KeyWaiting() { return webKeyCount() > 0; }
int ReadKey() { return webKeyCount() > 0 ? webKeyPop() : -1; }
int WaitKeyConsole() { return -1; }  // a page has no terminal to read from

}  // namespace

void WebConfigure(const WebConfig& given) { config = given; }

// The page's seek keys, by their place in the list it was given at the
// opening (SeekPageKeys), and whether the key is held down.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSeekKey(int index, int repeat) {
  if (index < 0 || index >= kSeekKeyCount) return;
  const SeekKey& key = kSeekKeys[index];
  if (!repeat || key.repeats) PacerSeek(key.move);
}

// The page's timeline: a step, or a refresh.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSeekTo(int refresh, int step) {
  SeekTarget target{refresh, step};
  PacerSeek(SeekMove::kStart, &target);
}

// Before the show: where it starts, a refresh or a step, as the
// program's --start-at and --start-step.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStartAt(int refresh, int step) {
  startTarget = {refresh, step};
  startGiven = true;
}

// The page's controls: the viewer's pause, mute and volume, as the window's keys.
// The clock stops at the click, not at the show's next wait.
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetPaused(int paused) {
  PlatformSetPaused(paused != 0);
  if (paused)
    PacerPause();
  else
    PacerResume();
}
extern "C" EMSCRIPTEN_KEEPALIVE int WebPaused() { return PlatformPaused() ? 1 : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetMuted(int muted) { AudioSetMuted(muted != 0); }
extern "C" EMSCRIPTEN_KEEPALIVE int WebMuted() { return AudioMuted() ? 1 : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE void WebSetVolume(int percent) { AudioSetVolume(percent); }
extern "C" EMSCRIPTEN_KEEPALIVE int WebVolume() { return AudioVolume(); }
// The refresh in progress on the show's clock (it stands still while paused).
extern "C" EMSCRIPTEN_KEEPALIVE int WebRefresh() { return static_cast<int>(PacerRefresh()); }

extern "C" EMSCRIPTEN_KEEPALIVE int WebSeekRunning() { return SeekRunning() ? 1 : 0; }

// Where the page draws the picture in a canvas of w x h: x, y, w, h, the
// sharp step's width and height (0 for none) and whether the last step is
// smooth, the window's own layout.
extern "C" EMSCRIPTEN_KEEPALIVE const int* WebPictureLayout(int w, int h, int squarePixels,
                                                            int integerScale) {
  static int out[7];
  PictureLayout l = LayoutPicture(w, h, squarePixels != 0, integerScale != 0);
  const int values[] = {l.x, l.y, l.w, l.h, l.sharpW, l.sharpH, l.smooth ? 1 : 0};
  std::copy(std::begin(values), std::end(values), out);
  return out;
}

const PlatformBackend WebBackend = {
    "web",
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
