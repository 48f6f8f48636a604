// The machine's screen: the 640 x 400 mode, its memory and the palette DAC.
#pragma once
#include <cstdint>

#include "platform/machine.h"

// By video/ when it looks for a display, before the mode is set.
bool PlatformDisplayAvailable();
// By video/ to enter the 640 x 400 mode: false when it cannot be set up.
bool PlatformOpenScreen();
// By video/'s return to text mode: the screen released, back to the console.
void PlatformCloseScreen();
// By the pacer, before it presents or pumps: whether the mode is set.
bool PlatformScreenOpen();

// By video/, the one writer, and by the backends and captures that show it:
// 256000 bytes, 640 x 400, row pitch 640. Valid after PlatformOpenScreen;
// owned by the platform.
uint8_t* PlatformScreen();

// By video/ when it sets colours: the DAC's 256 entries of 6-bit red,
// green, blue. Writing an index, then data bytes, sets red, green, blue of
// that entry and moves on to the next entry (the VGA's auto-increment).
void DacWriteIndex(uint8_t index);
void DacWriteData(uint8_t value);
// By the backends and captures, when they show a refresh: the 256 x 3
// current entries (0..63).
const uint8_t* DacEntries();

// A count that moves on whenever screen memory or the DAC may have changed,
// so that a capture can tell a refresh that shows exactly what the one before
// it showed. The DAC counts its own writes; video/, the one writer of screen
// memory (and raster/'s present), calls PlatformScreenWritten after each
// write; the window and the exports read PlatformScreenVersion at every refresh.
void PlatformScreenWritten();
uint64_t PlatformScreenVersion();
// By whatever shows the DAC: a 6-bit value to the 8-bit intensity a screen
// shows, value * 255 / 63.
inline uint8_t DacTo8Bit(uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); }
