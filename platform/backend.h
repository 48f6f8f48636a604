// The machine under the show is one backend at a time (a window, virtual
// time, a page), chosen once at start-up; the services of screen.h,
// timing.h and keys.h reach the chosen one through its table.
#pragma once
#include <cstdint>

// Audio for a backend whose time is its own (virtual time): the sound layer
// renders each refresh's music when the backend pulls it and hands it back.
struct OfflineAudio {
  void (*setPull)(void (*pull)(uint32_t refresh));  // null: nothing is pulled
  void (*rendered)(uint32_t refresh, const int16_t* frames, int count);
};

// One backend: a table of the machine's services.
struct PlatformBackend {
  const char* name;
  bool (*displayAvailable)();  // a screen can be had at all
  bool (*openScreen)();        // enter the 640 x 400 mode; false when it cannot be set up
  void (*closeScreen)();       // release the screen, back to the text console
  void (*waitRetrace)();       // returns at the start of the next retrace
  // BIOS ticks since midnight. `repeated` is true when the previous call into
  // the platform was a tick read too, that is inside a wait loop.
  uint32_t (*readTicks)(bool repeated);
  bool (*keyWaiting)();     // non-blocking
  int (*readKey)();         // one key code; -1 when none is waiting
  int (*waitKeyConsole)();  // blocking read once the screen is gone; -1 without a terminal
  void (*startRefreshTimer)(
      void (*callback)());  // callback once per refresh, just before the retrace
  void (*stopRefreshTimer)();
  const OfflineAudio* offlineAudio;  // null: the audio output plays in real time (audio.h)
};

// By main() or the tool, before anything else runs.
void PlatformUse(const PlatformBackend* backend);
// The backend in use, null before PlatformUse: by the exits, to release only what was opened.
const PlatformBackend* PlatformCurrent();
// By the sound layer when it chooses its output: the current backend's
// offline audio, null without a backend or when it plays in real time.
const OfflineAudio* PlatformOfflineAudio();
