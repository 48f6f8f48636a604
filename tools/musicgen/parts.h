// The parts of the arrangement. A section is composed whole on a grid of
// rows x kChannelCount channels, each part writing its channel, and then cut into bars.
#pragma once
#include <vector>

#include "tools/musicgen/xm_module.h"

// The pad and the arpeggio each have a second channel on the other side: the
// pad doubled, the arpeggio echoed.
enum Channel : int {
  kChKick,
  kChSnare,
  kChHats,
  kChBass,
  kChPad,
  kChArp,
  kChLead,
  kChVoice,
  kChPadWide,
  kChArpEcho,
  kChannelCount
};

inline constexpr int kRowsPerBar = 16;

enum class Drums { kNone, kBreak, kHalf, kFull, kBuild };
enum class BassLine { kNone, kPedal, kOffbeat, kEighths, kGroove, kDriving };
enum class Arp { kNone, kPluck, kPluckFast, kChip };
enum class PadMove { kHeld, kSwell, kTremolo };
enum class Ending { kNone, kFill, kToms, kRoll, kTomsAndRoll, kRingOut };

enum class Quality { kMinor, kMajor, kMajor7 };

struct Chord {
  int root = 9;  // pitch class, 0 = C
  Quality quality = Quality::kMinor;
};

// How a section is played. Volumes are 0..64; 0 leaves the part out.
struct Arrangement {
  const char* chords = "Am";  // one chord per bar, repeated as needed
  unsigned scale = 0;         // the key: bit p set for pitch class p
  Drums drums = Drums::kNone;
  BassLine bass = BassLine::kNone;
  Arp arp = Arp::kNone;
  PadMove pad = PadMove::kHeld;
  int padVolume = 0;
  int arpVolume = 0;
  int leadVolume = 0;
  int leadInstrument = 0;
  const char* const* melody = nullptr;  // one bar per entry, null-terminated; "-" rests
  // The eighth channel, one letter a bar (the last repeats): 'e' echoes the
  // lead, 'h' harmonises it a third below, 'c' plays the counter-melody,
  // 'r' a rising noise, '-' nothing.
  const char* voice = "-";
  const char* const* counter = nullptr;
  bool crash = false;  // a crash opens the section
  Ending ending = Ending::kNone;
  int transpose = 0;  // semitones added to the melody and the counter-melody
  // The section's level in percent of the written volumes, from its first
  // bar to its last: the song climbs by these.
  int levelFrom = 100, levelTo = 100;
  // The finale's extra layer: the pad's double an octave up and open hats
  // on the off-beats.
  bool peak = false;
  // The bass line's level in percent of its written volumes: softer under
  // the opening, weightier under the climax.
  int bassLevel = 100;
};

// A section's rows, kChannelCount channels each.
struct SectionGrid {
  int rows = 0;
  std::vector<XmCell> cells;
};

struct SectionContext {
  const Arrangement* arrangement = nullptr;
  std::vector<Chord> chords;  // one per bar of the section
  Chord next;                 // the first chord after the section
  int index = 0;              // the section's place in the song, for variation
};

SectionGrid MakeGrid(int rows);
XmCell& CellAt(SectionGrid& grid, int row, int channel);

std::vector<Chord> ParseChords(const char* text);
// "A4:2 C5:2~ E5:4^ r:4": note names with octave and a length in rows each;
// '~' adds vibrato to a held note, '^' slides into it from the one before.
struct MelodyNote {
  int note = 0;  // XM note, 0 for a rest
  int rows = 1;
  bool vibrato = false;
  bool slide = false;
};
std::vector<MelodyNote> ParseMelody(const char* text);

// The key's pitch classes: natural minor with its raised seventh.
unsigned MinorKey(int tonic);

void WriteDrums(SectionGrid& grid, const SectionContext& context);
void WriteBass(SectionGrid& grid, const SectionContext& context);
void WritePad(SectionGrid& grid, const SectionContext& context);
void WriteArp(SectionGrid& grid, const SectionContext& context);
void WriteLead(SectionGrid& grid, const SectionContext& context);
void WriteVoice(SectionGrid& grid, const SectionContext& context);
// Scales every volume the grid sets, bar by bar, from `fromPercent` of the
// written level in the first bar to `toPercent` in the last.
void ScaleLevels(SectionGrid& grid, int fromPercent, int toPercent);
// The last chord: the section's chord at row `at` struck on every voice,
// held for half a second and let ring down to silence at row `silent`, the
// whole mix fading over the last rows so that nothing is cut; nothing after
// `at` but the chord.
void RingOut(SectionGrid& grid, const SectionContext& context, int at, int silent);
