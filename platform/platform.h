// The stand-in for the DOS machine the show was made for: screen memory, the
// palette DAC, the display retrace, the BIOS tick counter, the keyboard and the
// text screen. The core calls only these functions; a backend (real window or
// virtual time) is chosen once at start-up with PlatformUse.
#pragma once
#include <cstdint>

#include "platform/machine.h"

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

// Chosen once by main() or the tool before anything else runs.
void PlatformUse(const PlatformBackend* backend);
const PlatformBackend* PlatformCurrent();
// The current backend's offline audio; null without one or in real time.
const OfflineAudio* PlatformOfflineAudio();

// Screen memory: 256000 bytes, 640 x 400, row pitch 640. Valid after
// PlatformOpenScreen; owned by the platform.
uint8_t* PlatformScreen();

// The DAC: 256 entries of 6-bit red, green, blue. Writing an index, then data
// bytes, sets red, green, blue of that entry and moves on to the next entry
// (the VGA's auto-increment). Only video/ writes it.
void DacWriteIndex(uint8_t index);
void DacWriteData(uint8_t value);
// The 256 x 3 current entries (0..63), for backends and capture.
const uint8_t* DacEntries();

// A count that moves on whenever screen memory or the DAC may have changed,
// so that a capture can tell a refresh that shows exactly what the one before
// it showed. The DAC counts its own writes; video/, the one writer of screen
// memory, calls PlatformScreenWritten after each write.
void PlatformScreenWritten();
uint64_t PlatformScreenVersion();
// 6-bit DAC value to the 8-bit intensity a screen shows: value * 255 / 63.
inline uint8_t DacTo8Bit(uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); }

// The viewer's seek between two steps of the show. PlatformShowBegins keeps
// the machine as the show finds it (screen memory, the DAC and its latch);
// PlatformRewindShow is true when the show is to start again, with that
// machine put back, no key waiting, FrameCounter 0 and refresh 0.
void PlatformShowBegins();
bool PlatformRewindShow();

bool PlatformDisplayAvailable();
bool PlatformOpenScreen();
void PlatformCloseScreen();
bool PlatformScreenOpen();
void PlatformWaitRetrace();
uint32_t PlatformReadTicks();
bool PlatformKeyWaiting();
int PlatformReadKey();
int PlatformWaitKeyConsole();
void PlatformStartRefreshTimer(void (*callback)());
void PlatformStopRefreshTimer();

// The viewer's pause: while it holds, the show stands still as a whole. The
// backend keeps the core waiting, the refresh timer and the tick counter
// stop, and the sound output plays silence without moving the music on.
// Read from any thread.
bool PlatformPaused();
void PlatformSetPaused(bool paused);  // the backends' key handling only
