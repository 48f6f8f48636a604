// The machine's time: the display's retrace, the BIOS tick counter, the
// refresh timer, and the viewer's pause and rewind that hold or restart it.
#pragma once
#include <cstdint>

// By video/ and raster/'s present, once a frame: returns at the start of the next retrace.
void PlatformWaitRetrace();
// By the slides' timing loops (image/): BIOS ticks since midnight.
uint32_t PlatformReadTicks();
// By the sound layer when the music starts: `callback` once per refresh,
// just before the retrace (the frame counter's tick).
void PlatformStartRefreshTimer(void (*callback)());
// By the sound layer when it closes.
void PlatformStopRefreshTimer();

// The viewer's pause: while it holds, the show stands still as a whole. The
// backend keeps the core waiting, the refresh timer and the tick counter
// stop, and the sound output plays silence without moving the music on.
// Read from any thread (the sound output's callback among them).
bool PlatformPaused();
void PlatformSetPaused(bool paused);  // the backends' key handling only

// The viewer's seek between two steps of the show, by the show's order at
// each step. PlatformShowBegins keeps the machine as the show finds it
// (screen memory, the DAC and its latch); PlatformRewindShow is true when
// the show is to start again, with that machine put back, no key waiting,
// FrameCounter 0 and refresh 0.
void PlatformShowBegins();
bool PlatformRewindShow();
