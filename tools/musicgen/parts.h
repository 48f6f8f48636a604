// The parts of the arrangement, each writing its channel of one bar.
#pragma once
#include <vector>

#include "tools/musicgen/xm_module.h"

enum Channel : int { kChKick, kChSnare, kChHats, kChBass, kChPad, kChArp, kChLead, kChFx };

enum class Drums { kNone, kSparse, kHalf, kBuild, kFull };
enum class BassLine { kNone, kHeld, kEighths, kDriving };
enum class Arp { kNone, kEighths, kSixteenths };

struct Chord {
  int root = 9;  // pitch class, 0 = C
  bool minor = true;
};

// How a section is played. Volumes are 0..64; 0 leaves the part out.
struct Arrangement {
  const char* chords = "Am";  // one chord per bar, repeated as needed
  Drums drums = Drums::kNone;
  BassLine bass = BassLine::kNone;
  Arp arp = Arp::kNone;
  int padVolume = 0;
  int arpVolume = 0;
  int leadVolume = 0;
  const char* const* melody = nullptr;  // one bar per entry, null-terminated
  bool crash = false;                   // a crash opens the section
  bool riser = false;                   // a rising noise leads out of it
};

// One bar of cells, rows x 8 channels.
struct BarGrid {
  int rows = 16;
  std::vector<XmCell> cells;
};

struct BarContext {
  const Arrangement* arrangement = nullptr;
  Chord chord;
  int barInSection = 0;
  bool lastBar = false;
  int rowsToEnd = 16;  // rows from this bar's first row to the section's end
};

BarGrid MakeBar(int rows);
XmCell& CellAt(BarGrid& bar, int row, int channel);

std::vector<Chord> ParseChords(const char* text);
// "A4:2 C5:2 r:4": note names with octave and a length in rows each.
struct MelodyNote {
  int note = 0;  // XM note, 0 for a rest
  int rows = 1;
};
std::vector<MelodyNote> ParseMelody(const char* text);

void WriteDrums(BarGrid& bar, const BarContext& context);
void WriteBass(BarGrid& bar, const BarContext& context);
void WritePad(BarGrid& bar, const BarContext& context);
void WriteArp(BarGrid& bar, const BarContext& context);
void WriteLead(BarGrid& bar, const BarContext& context);
void WriteEffects(BarGrid& bar, const BarContext& context);
