#include "tools/musicgen/parts.h"

#include <iterator>

#include "tools/musicgen/instruments.h"

namespace {

constexpr int kChannels = 8;
constexpr uint8_t kEffectKeyOff = 0x14;  // Kxx: key-off at tick xx
constexpr uint8_t kEffectPortaUp = 0x01;
constexpr uint8_t kReleaseTick = 4;                      // two ticks before the next row at speed 6
constexpr int kLetterPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G as pitch classes, C = 0

uint8_t Volume(int v) { return static_cast<uint8_t>(0x10 + (v < 0 ? 0 : v > 64 ? 64 : v)); }

void Hit(BarGrid& bar, int row, int channel, int note, int instrument, int volume) {
  if (row < 0 || row >= bar.rows) return;
  XmCell& c = CellAt(bar, row, channel);
  c.note = static_cast<uint8_t>(note);
  c.instrument = static_cast<uint8_t>(instrument);
  c.volume = Volume(volume);
}

// A sustained note: it starts at `row` and is released late in its last row,
// so the envelope has closed before whatever comes next.
void Hold(BarGrid& bar, int row, int rows, int channel, int note, int instrument, int volume) {
  if (row >= bar.rows) return;
  Hit(bar, row, channel, note, instrument, volume);
  int last = row + rows - 1 < bar.rows ? row + rows - 1 : bar.rows - 1;
  XmCell& end = CellAt(bar, last, channel);
  end.effect = kEffectKeyOff;
  end.param = kReleaseTick;
}

int ThirdOf(const Chord& c) { return c.minor ? 3 : 4; }

// Roots stay within an octave so that chord changes move by small steps: the
// bass between E-1 and D#2, the pad between D-3 and C#4, the arpeggio between
// E-3 and D#4.
int BassRoot(const Chord& c) { return 13 + c.root + (c.root < 4 ? 12 : 0); }
int PadRoot(const Chord& c) { return 37 + c.root + (c.root < 2 ? 12 : 0); }
int ArpRoot(const Chord& c) { return 37 + c.root + (c.root < 4 ? 12 : 0); }

struct DrumHit {
  int row;
  int channel;
  int instrument;
  int volume;
};

const DrumHit kFullBar[] = {
    {0, kChKick, kKick, 56},       {4, kChKick, kKick, 56},       {8, kChKick, kKick, 56},
    {12, kChKick, kKick, 56},      {4, kChSnare, kSnare, 60},     {12, kChSnare, kSnare, 60},
    {0, kChHats, kClosedHat, 26},  {1, kChHats, kClosedHat, 14},  {2, kChHats, kClosedHat, 42},
    {3, kChHats, kClosedHat, 14},  {4, kChHats, kClosedHat, 26},  {5, kChHats, kClosedHat, 14},
    {6, kChHats, kClosedHat, 42},  {7, kChHats, kClosedHat, 14},  {8, kChHats, kClosedHat, 26},
    {9, kChHats, kClosedHat, 14},  {10, kChHats, kClosedHat, 42}, {11, kChHats, kClosedHat, 14},
    {12, kChHats, kClosedHat, 26}, {13, kChHats, kClosedHat, 14}, {14, kChHats, kClosedHat, 42},
    {15, kChHats, kClosedHat, 14},
};
const DrumHit kHalfBar[] = {
    {0, kChKick, kKick, 60},       {10, kChKick, kKick, 50},     {8, kChSnare, kSnare, 48},
    {0, kChHats, kClosedHat, 18},  {2, kChHats, kClosedHat, 28}, {4, kChHats, kClosedHat, 18},
    {6, kChHats, kClosedHat, 28},  {8, kChHats, kClosedHat, 18}, {10, kChHats, kClosedHat, 28},
    {12, kChHats, kClosedHat, 18}, {14, kChHats, kOpenHat, 24},
};
const DrumHit kBuildBar[] = {
    {0, kChKick, kKick, 60},       {4, kChKick, kKick, 60},      {8, kChKick, kKick, 60},
    {12, kChKick, kKick, 60},      {2, kChHats, kClosedHat, 34}, {6, kChHats, kClosedHat, 34},
    {10, kChHats, kClosedHat, 34}, {14, kChHats, kOpenHat, 30},
};
const DrumHit kSparseBar[] = {
    {0, kChKick, kKick, 40},    {2, kChHats, kClosedHat, 20},  {6, kChHats, kClosedHat, 20},
    {8, kChHats, kOpenHat, 18}, {10, kChHats, kClosedHat, 20}, {14, kChHats, kClosedHat, 20},
};

struct DrumPattern {
  const DrumHit* hits;
  size_t count;
};

DrumPattern PatternFor(Drums drums) {
  switch (drums) {
    case Drums::kSparse:
      return {kSparseBar, std::size(kSparseBar)};
    case Drums::kHalf:
      return {kHalfBar, std::size(kHalfBar)};
    case Drums::kBuild:
      return {kBuildBar, std::size(kBuildBar)};
    case Drums::kFull:
      return {kFullBar, std::size(kFullBar)};
    case Drums::kNone:
      break;
  }
  return {nullptr, 0};
}

// The last bar of a driving section ends on a snare run that grows louder;
// a build-up rolls for its whole last bar.
void WriteFill(BarGrid& bar, Drums drums) {
  int from = drums == Drums::kBuild ? 0 : bar.rows - 4;
  if (from < 0) from = 0;
  for (int row = from; row < bar.rows; ++row) {
    if (drums == Drums::kBuild && row < bar.rows / 2 && row % 2) continue;
    Hit(bar, row, kChSnare, kDrumNote, kSnare, 26 + 34 * (row - from + 1) / (bar.rows - from));
  }
}

// Note names: letter, optional '#', octave digit; "r" is a rest.
int ParseNoteName(const char* text, const char** end) {
  if (*text == 'r') return *end = text + 1, 0;
  int pitch = kLetterPitch[*text - 'A'];
  ++text;
  if (*text == '#') ++pitch, ++text;
  int octave = *text++ - '0';
  *end = text;
  return 1 + 12 * octave + pitch;
}

}  // namespace

BarGrid MakeBar(int rows) {
  return {rows, std::vector<XmCell>(static_cast<size_t>(rows) * kChannels)};
}

XmCell& CellAt(BarGrid& bar, int row, int channel) {
  return bar.cells[static_cast<size_t>(row) * kChannels + channel];
}

std::vector<Chord> ParseChords(const char* text) {
  std::vector<Chord> chords;
  for (const char* p = text; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    Chord c{kLetterPitch[*p - 'A'], false};
    ++p;
    if (*p == '#') ++c.root, ++p;
    if (*p == 'm') c.minor = true, ++p;
    chords.push_back(c);
  }
  return chords;
}

std::vector<MelodyNote> ParseMelody(const char* text) {
  std::vector<MelodyNote> notes;
  for (const char* p = text; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    MelodyNote n;
    n.note = ParseNoteName(p, &p);
    if (*p == ':') {
      n.rows = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) n.rows = n.rows * 10 + (*p - '0');
    }
    notes.push_back(n);
  }
  return notes;
}

void WriteDrums(BarGrid& bar, const BarContext& context) {
  Drums drums = context.arrangement->drums;
  DrumPattern pattern = PatternFor(drums);
  bool open = context.barInSection % 2 == 1 && drums == Drums::kFull;
  for (size_t i = 0; i < pattern.count; ++i) {
    const DrumHit& h = pattern.hits[i];
    int instrument = open && h.row == 14 && h.channel == kChHats ? kOpenHat : h.instrument;
    Hit(bar, h.row, h.channel, kDrumNote, instrument, h.volume);
  }
  if (context.lastBar && (drums == Drums::kFull || drums == Drums::kBuild)) WriteFill(bar, drums);
}

void WriteBass(BarGrid& bar, const BarContext& context) {
  int root = BassRoot(context.chord);
  switch (context.arrangement->bass) {
    case BassLine::kHeld:
      Hold(bar, 0, 8, kChBass, root, kBass, 40);
      Hold(bar, 8, 8, kChBass, root + 12, kBass, 32);
      break;
    case BassLine::kEighths:
      for (int row = 0; row < 16; row += 2)
        Hold(bar, row, 2, kChBass, root + (row % 8 == 6 ? 12 : 0), kBass, row % 4 == 0 ? 40 : 33);
      break;
    case BassLine::kDriving:
      for (int row = 0; row < 16; ++row)
        Hold(bar, row, 1, kChBass, root + (row % 4 == 2 ? 12 : 0), kBass, row % 4 == 0 ? 42 : 30);
      break;
    case BassLine::kNone:
      break;
  }
}

// One chord per bar, let go on the bar's last row: the six-tick release has
// ended when the next chord begins.
void WritePad(BarGrid& bar, const BarContext& context) {
  int volume = context.arrangement->padVolume;
  if (volume == 0) return;
  Hit(bar, 0, kChPad, PadRoot(context.chord), context.chord.minor ? kPadMinor : kPadMajor, volume);
  if (bar.rows > 1) CellAt(bar, bar.rows - 1, kChPad).note = kXmKeyOff;
}

void WriteArp(BarGrid& bar, const BarContext& context) {
  static const int kSixteenths[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  static const int kEighths[8] = {0, 2, 3, 5, 4, 2, 3, 1};
  const Arrangement& a = *context.arrangement;
  if (a.arp == Arp::kNone || a.arpVolume == 0) return;
  const int root = ArpRoot(context.chord), third = ThirdOf(context.chord);
  const int tones[6] = {root, root + third, root + 7, root + 12, root + 12 + third, root + 19};
  const int step = a.arp == Arp::kSixteenths ? 1 : 2;
  for (int row = 0, i = 0; row < bar.rows; row += step, ++i) {
    int tone = a.arp == Arp::kSixteenths ? kSixteenths[i % 8] : kEighths[i % 8];
    Hit(bar, row, kChArp, tones[tone], kPluck, a.arpVolume - (row % 4 == 0 ? 0 : 8));
  }
}

void WriteLead(BarGrid& bar, const BarContext& context) {
  const Arrangement& a = *context.arrangement;
  if (!a.melody || a.leadVolume == 0) return;
  int count = 0;
  while (a.melody[count]) ++count;
  int row = 0;
  for (const MelodyNote& n : ParseMelody(a.melody[context.barInSection % count])) {
    if (n.note) Hold(bar, row, n.rows, kChLead, n.note, kLead, a.leadVolume);
    row += n.rows;
  }
}

// The effects channel: a crash on the section's downbeat, and a noise that
// slides up and swells through the section's last 16 rows.
void WriteEffects(BarGrid& bar, const BarContext& context) {
  constexpr int kRiserRows = 16;
  const Arrangement& a = *context.arrangement;
  if (a.crash && context.barInSection == 0) Hit(bar, 0, kChFx, kDrumNote, kCrash, 44);
  if (!a.riser || context.rowsToEnd - kRiserRows >= bar.rows) return;
  const int start = context.rowsToEnd - kRiserRows, end = context.rowsToEnd - 1;
  for (int row = start < 1 ? 1 : start; row <= end && row < bar.rows; ++row) {
    if (row == start) continue;
    XmCell& c = CellAt(bar, row, kChFx);
    c.effect = row == end ? kEffectKeyOff : kEffectPortaUp;
    c.param = row == end ? kReleaseTick : 0x04;
    if (row % 2) c.volume = 0x71;  // volume up by 1 per tick, every other row
  }
  Hit(bar, start, kChFx, kDrumNote - 12, kRiser, 12);
}
