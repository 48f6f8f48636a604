// The song's instrument set, synthesised in code. Numbers are the pattern
// cells' instrument field (1-based, in module order).
#pragma once
#include <vector>

#include "tools/musicgen/xm_module.h"

enum Instrument : int {
  kKick = 1,
  kSnare,
  kClosedHat,
  kOpenHat,
  kCrash,
  kBass,
  kPadMinor,   // root, fifth, octave and minor tenth in one sample
  kPadMajor,   // root, fifth, octave and major tenth
  kPadMajor7,  // root, fifth, major seventh and major tenth
  kLead,
  kPluck,
  kBell,
  kChip,
  kRiser,
  kTom,
  // The other side of the stereo image: the pads again from other seeds,
  // and the pluck for the arpeggio's echo.
  kPadMinorWide,
  kPadMajorWide,
  kPadMajor7Wide,
  kPluckEcho,
  kInstrumentCount = kPluckEcho,
};

// Where the two melody instruments sit; an echo of either answers from the
// other side.
inline constexpr uint8_t kLeadPanning = 32;
inline constexpr uint8_t kBellPanning = 228;

// Drums and effects sound as recorded when played at C-4.
inline constexpr int kDrumNote = 49;

std::vector<XmInstrument> BuildInstruments();

// Per instrument number, the semitones it sounds above the played note:
// {0} for a single tone, the chord for a chord sample, none for drums.
std::vector<std::vector<int>> InstrumentTones();
