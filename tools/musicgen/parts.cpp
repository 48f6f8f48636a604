#include "tools/musicgen/parts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "tools/musicgen/instruments.h"

namespace {

constexpr int kChannels = kChannelCount;
constexpr uint8_t kArpeggio = 0x00;
constexpr uint8_t kPortaUp = 0x01;
constexpr uint8_t kTonePorta = 0x03;
constexpr uint8_t kVibrato = 0x04;
constexpr uint8_t kTremolo = 0x07;
constexpr uint8_t kSetPanning = 0x08;
constexpr uint8_t kSampleOffset = 0x09;
constexpr uint8_t kExtended = 0x0E;
constexpr uint8_t kRetrigger = 0x90;    // E9x: again every x ticks
constexpr uint8_t kKeyOffAt = 0x14;     // Kxx: key-off at tick xx
constexpr uint8_t kGlobalSlide = 0x11;  // Hxy: the global volume up by x or down by y a tick
constexpr uint8_t kReleaseTick = 4;     // two ticks before the next row at speed 6
constexpr uint8_t kSlideSpeed = 0x0C;
constexpr uint8_t kVibratoParam = 0x44;
// Volume-column commands.
constexpr uint8_t kVolSlideDown = 0x60, kFineDown = 0x80, kFineUp = 0x90;
constexpr uint8_t kPanLeft = 0xD0, kPanRight = 0xE0;
constexpr int kLetterPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G as pitch classes, C = 0

uint8_t Volume(int v) { return static_cast<uint8_t>(0x10 + std::clamp(v, 0, 64)); }

void Hit(SectionGrid& g, int row, int channel, int note, int instrument, int volume) {
  if (row < 0 || row >= g.rows) return;
  XmCell& c = CellAt(g, row, channel);
  c.note = static_cast<uint8_t>(note);
  c.instrument = static_cast<uint8_t>(instrument);
  c.volume = Volume(volume);
}

void Effect(SectionGrid& g, int row, int channel, uint8_t effect, uint8_t param) {
  if (row < 0 || row >= g.rows) return;
  XmCell& c = CellAt(g, row, channel);
  c.effect = effect;
  c.param = param;
}

// A sustained note released late in its last row, so the envelope has
// closed before whatever comes next.
void Hold(SectionGrid& g, int row, int rows, int channel, int note, int instrument, int volume) {
  if (row >= g.rows) return;
  Hit(g, row, channel, note, instrument, volume);
  Effect(g, std::min(row + rows, g.rows) - 1, channel, kKeyOffAt, kReleaseTick);
}

int Bars(const SectionGrid& g) { return (g.rows + kRowsPerBar - 1) / kRowsPerBar; }
int BarRows(const SectionGrid& g, int bar) {
  return std::min(kRowsPerBar, g.rows - bar * kRowsPerBar);
}

bool SameChord(const Chord& a, const Chord& b) {
  return a.root == b.root && a.quality == b.quality;
}

int ThirdOf(const Chord& c) { return c.quality == Quality::kMinor ? 3 : 4; }

// Roots stay within an octave so that chord changes move by small steps: the
// bass between E-1 and D#2, the pad between D-3 and C#4, the arpeggio between
// E-3 and D#4.
int BassRoot(const Chord& c) { return 13 + c.root + (c.root < 4 ? 12 : 0); }
int PadRoot(const Chord& c) { return 37 + c.root + (c.root < 2 ? 12 : 0); }
int ArpRoot(const Chord& c) { return 37 + c.root + (c.root < 4 ? 12 : 0); }

int PadInstrument(const Chord& c) {
  switch (c.quality) {
    case Quality::kMinor:
      return kPadMinor;
    case Quality::kMajor:
      return kPadMajor;
    case Quality::kMajor7:
      return kPadMajor7;
  }
  return kPadMajor;
}

int WideOf(int pad) {
  switch (pad) {
    case kPadMinor:
      return kPadMinorWide;
    case kPadMajor:
      return kPadMajorWide;
    case kPadMajor7:
      return kPadMajor7Wide;
  }
  return pad;
}

bool InKey(unsigned scale, int note) { return scale >> ((note + 11) % 12) & 1; }

// The scale tone a step away from `target` on the side of `from`: the bass
// walks into the next chord through it.
int Approach(unsigned scale, int from, int target) {
  int dir = from < target ? -1 : 1;
  for (int step = 1; step <= 2; ++step)
    if (InKey(scale, target + dir * step)) return target + dir * step;
  return target;
}

// The diatonic third below `note`: three or four semitones, whichever the
// key holds, a tone of the chord first.
int ThirdBelow(unsigned scale, const Chord& chord, int note) {
  auto chordTone = [&](int n) {
    int pc = (n + 11) % 12, off = (pc - chord.root + 12) % 12;
    return off == 0 || off == ThirdOf(chord) || off == 7;
  };
  for (int down : {3, 4})
    if (InKey(scale, note - down) && chordTone(note - down)) return note - down;
  for (int down : {3, 4})
    if (InKey(scale, note - down)) return note - down;
  return note - 3;
}

struct DrumHit {
  int row;
  int channel;
  int instrument;
  int volume;
};

const DrumHit kFullBar[] = {
    {0, kChKick, kKick, 54},       {4, kChKick, kKick, 52},       {8, kChKick, kKick, 54},
    {12, kChKick, kKick, 52},      {4, kChSnare, kSnare, 62},     {12, kChSnare, kSnare, 62},
    {0, kChHats, kClosedHat, 28},  {1, kChHats, kClosedHat, 14},  {2, kChHats, kClosedHat, 40},
    {3, kChHats, kClosedHat, 16},  {4, kChHats, kClosedHat, 28},  {5, kChHats, kClosedHat, 14},
    {6, kChHats, kClosedHat, 40},  {7, kChHats, kClosedHat, 16},  {8, kChHats, kClosedHat, 28},
    {9, kChHats, kClosedHat, 14},  {10, kChHats, kClosedHat, 40}, {11, kChHats, kClosedHat, 16},
    {12, kChHats, kClosedHat, 28}, {13, kChHats, kClosedHat, 14}, {14, kChHats, kClosedHat, 40},
    {15, kChHats, kClosedHat, 16},
};
const DrumHit kHalfBar[] = {
    {0, kChKick, kKick, 61},       {10, kChKick, kKick, 49},     {8, kChSnare, kSnare, 52},
    {0, kChHats, kClosedHat, 22},  {2, kChHats, kClosedHat, 32}, {4, kChHats, kClosedHat, 22},
    {6, kChHats, kClosedHat, 32},  {8, kChHats, kClosedHat, 22}, {10, kChHats, kClosedHat, 32},
    {12, kChHats, kClosedHat, 22}, {14, kChHats, kOpenHat, 26},
};
const DrumHit kBuildBar[] = {
    {0, kChKick, kKick, 51},       {4, kChKick, kKick, 51},      {8, kChKick, kKick, 51},
    {12, kChKick, kKick, 51},      {2, kChHats, kClosedHat, 36}, {6, kChHats, kClosedHat, 36},
    {10, kChHats, kClosedHat, 36}, {14, kChHats, kOpenHat, 30},
};
const DrumHit kBreakBar[] = {
    {0, kChHats, kClosedHat, 18},  {2, kChHats, kClosedHat, 26}, {4, kChHats, kClosedHat, 18},
    {6, kChHats, kClosedHat, 26},  {8, kChHats, kClosedHat, 18}, {10, kChHats, kClosedHat, 26},
    {12, kChHats, kClosedHat, 18}, {14, kChHats, kOpenHat, 20},
};

struct DrumPattern {
  const DrumHit* hits;
  size_t count;
};

DrumPattern PatternFor(Drums drums) {
  switch (drums) {
    case Drums::kBreak:
      return {kBreakBar, std::size(kBreakBar)};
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

// Ghost notes between the backbeats: the snare started past its crack, so
// only its rattle speaks. Where they fall changes from bar to bar.
void WriteGhosts(SectionGrid& g, int at, int bar) {
  static const int kGhostRows[4][2] = {{7, 15}, {10, 15}, {7, 9}, {14, 15}};
  for (int row : kGhostRows[bar % 4]) {
    Hit(g, at + row, kChSnare, kDrumNote, kSnare, 16);
    Effect(g, at + row, kChSnare, kSampleOffset, 0x04);
  }
}

// A snare run over the `rows` rows before `end`, louder as it goes; the
// last rows retrigger the snare within the row.
void SnareRun(SectionGrid& g, int end, int rows, bool retrigger) {
  int from = std::max(0, end - rows);
  for (int row = from; row < end; ++row) {
    Hit(g, row, kChSnare, kDrumNote, kSnare, 24 + 28 * (row - from + 1) / (end - from));
    Effect(g, row, kChSnare, 0, 0);
    if (retrigger && end - row <= 4) Effect(g, row, kChSnare, kExtended, kRetrigger | 3);
  }
}

// Toms falling from high to low and moving from left to right.
void TomRun(SectionGrid& g, int at) {
  static const int kRows[6] = {8, 10, 12, 13, 14, 15};
  static const int kPitch[6] = {10, 7, 3, 0, -4, -7};
  for (int i = 0; i < 6; ++i) {
    Hit(g, at + kRows[i], kChSnare, kDrumNote + kPitch[i], kTom, 44 + 2 * i);
    Effect(g, at + kRows[i], kChSnare, kSetPanning, static_cast<uint8_t>(48 + 32 * i));
  }
}

// A build's snare: on the beats, then on eighths, then sixteenths, and in
// its last bar a roll retriggered ever faster.
void BuildSnare(SectionGrid& g) {
  for (int row = 0; row < g.rows; ++row) {
    double at = static_cast<double>(row) / g.rows;
    int step = at < 0.4 ? 4 : at < 0.7 ? 2 : 1;
    if (row % step) continue;
    Hit(g, row, kChSnare, kDrumNote, kSnare, 16 + static_cast<int>(30 * at));
    if (g.rows - row <= 8)
      Effect(g, row, kChSnare, kExtended, kRetrigger | (g.rows - row <= 4 ? 2 : 3));
  }
}

// The crash replaces the hats for two beats and is faded before they return.
void Crash(SectionGrid& g) {
  for (int row = 0; row < 8 && row < g.rows; ++row) CellAt(g, row, kChHats) = {};
  Hit(g, 0, kChHats, kDrumNote, kCrash, 46);
  for (int row = 4; row < 8 && row < g.rows; ++row)
    CellAt(g, row, kChHats).volume = kVolSlideDown | 3;
}

// Note names: letter, optional '#' or 'b', octave digit; "r" is a rest.
int ParseNoteName(const char* text, const char** end) {
  if (*text == 'r') return *end = text + 1, 0;
  int pitch = kLetterPitch[*text - 'A'];
  ++text;
  if (*text == '#') ++pitch, ++text;
  if (*text == 'b') --pitch, ++text;
  int octave = *text++ - '0';
  *end = text;
  return 1 + 12 * octave + pitch;
}

// The lead's notes over the whole section, at their rows.
struct PlacedNote {
  int row;
  MelodyNote note;
};

std::vector<PlacedNote> PlaceMelody(const SectionGrid& g, const char* const* melody,
                                    int transpose) {
  std::vector<PlacedNote> placed;
  if (!melody) return placed;
  int count = 0;
  while (melody[count]) ++count;
  for (int bar = 0; bar < Bars(g); ++bar) {
    const char* text = melody[bar % count];
    if (text[0] == '-') continue;
    int row = bar * kRowsPerBar;
    for (const MelodyNote& n : ParseMelody(text)) {
      int rows = std::min(n.rows, g.rows - row);
      if (rows <= 0) break;
      if (n.note) placed.push_back({row, {n.note + transpose, rows, n.vibrato, n.slide}});
      row += n.rows;
    }
  }
  return placed;
}

// Writes notes on one channel: a slide goes on from the note before without
// a new attack, and a held note with vibrato sways from its third row on.
void WriteLine(SectionGrid& g, int channel, const std::vector<PlacedNote>& notes, int instrument,
               int volume) {
  for (size_t i = 0; i < notes.size(); ++i) {
    const PlacedNote& p = notes[i];
    bool slidOn =
        i + 1 < notes.size() && notes[i + 1].note.slide && notes[i + 1].row == p.row + p.note.rows;
    int accent = p.row % kRowsPerBar == 0 ? 4 : 0;
    if (p.note.slide && i > 0) {
      XmCell& c = CellAt(g, p.row, channel);
      c.note = static_cast<uint8_t>(p.note.note);
      c.effect = kTonePorta, c.param = kSlideSpeed;
    } else {
      Hit(g, p.row, channel, p.note.note, instrument, volume + accent);
    }
    int last = p.row + p.note.rows - 1;
    if (p.note.vibrato)
      for (int row = p.row + 2; row < last; ++row) Effect(g, row, channel, kVibrato, kVibratoParam);
    if (!slidOn) Effect(g, last, channel, kKeyOffAt, kReleaseTick);
  }
}

// The lead's echo answers from the other side of the field.
uint8_t EchoPanning(int instrument) {
  const uint8_t lead = instrument == kBell ? kBellPanning : kLeadPanning;
  return static_cast<uint8_t>(lead < 128 ? 0xE8 : 0x18);
}

char VoiceRole(const Arrangement& a, int bar) {
  int n = static_cast<int>(std::strlen(a.voice));
  return a.voice[std::min(bar, n - 1)];
}

// A rising noise from `at` to the section's end: its pitch slides up about
// four octaves however long it is, its volume swells and it travels from
// left to right.
void WriteRiser(SectionGrid& g, int at) {
  const int rows = g.rows - at;
  const uint8_t speed = static_cast<uint8_t>(std::clamp(48 * 16 / (5 * rows), 1, 15));
  const uint8_t swell = static_cast<uint8_t>(std::clamp(60 / rows, 1, 15));
  Hit(g, at, kChVoice, kDrumNote - 12, kRiser, 8);
  for (int row = at + 1; row < g.rows; ++row) {
    Effect(g, row, kChVoice, kPortaUp, speed);
    CellAt(g, row, kChVoice).volume = row % 2 ? kFineUp | swell : kPanRight | 2;
  }
  Effect(g, g.rows - 1, kChVoice, kKeyOffAt, kReleaseTick);
}

// The pad's double on the other side: the same chords from the wide
// samples, its drift mirrored. It holds steady where the pad pulses, so the
// pulse moves from side to side with the drift.
void DoublePad(SectionGrid& g, int octave) {
  for (int row = 0; row < g.rows; ++row) {
    XmCell c = CellAt(g, row, kChPad);
    if (c.effect == kTremolo) c.effect = c.param = 0;
    if (c.instrument) c.instrument = static_cast<uint8_t>(WideOf(c.instrument));
    if (c.note && c.note != kXmKeyOff) c.note = static_cast<uint8_t>(c.note + octave);
    if ((c.volume & 0xF0) == kPanLeft)
      c.volume = static_cast<uint8_t>(kPanRight | (c.volume & 0xF));
    else if ((c.volume & 0xF0) == kPanRight)
      c.volume = static_cast<uint8_t>(kPanLeft | (c.volume & 0xF));
    CellAt(g, row, kChPadWide) = c;
  }
}

// The plucked arpeggio again three rows later on the other side, softer: a
// ping-pong delay written into the pattern. The chip's arpeggio effect
// moves on every tick and is left single, so the echo never blurs the rows.
void EchoArp(SectionGrid& g) {
  constexpr int kDelay = 3;
  for (int row = g.rows - 1; row >= kDelay; --row) {
    XmCell c = CellAt(g, row - kDelay, kChArp);
    if (c.instrument != kPluck) continue;
    c.instrument = kPluckEcho;
    if (c.volume >= 0x10 && c.volume <= 0x50) c.volume = Volume((c.volume - 0x10) * 4 / 5);
    CellAt(g, row, kChArpEcho) = c;
  }
}

// A volume curve written into the volume column: held at `from` for
// `hold` rows, then falling by a constant ratio a row to nothing at row
// `silent`, followed by slides per tick or once a row, whichever comes
// closer.
void RingDown(SectionGrid& g, int channel, int at, int from, int hold, int silent) {
  int level = from;
  const int rows = silent - at - hold;
  for (int row = at + hold; row < silent && row < g.rows && level > 0; ++row) {
    const int left = silent - row;
    const int want =
        row + 1 == silent
            ? 0
            : static_cast<int>(std::lround(from * std::pow(1.0 / from, 1.0 - (left - 1.0) / rows)));
    const int drop = std::clamp(level - want, 0, level);
    XmCell& c = CellAt(g, row, channel);
    if (drop >= 5)
      c.volume = static_cast<uint8_t>(kVolSlideDown | std::min(15, drop / 5)),
      level -= 5 * std::min(15, drop / 5);
    else if (drop > 0)
      c.volume = static_cast<uint8_t>(kFineDown | drop), level -= drop;
  }
}

}  // namespace

SectionGrid MakeGrid(int rows) {
  return {rows, std::vector<XmCell>(static_cast<size_t>(rows) * kChannels)};
}

XmCell& CellAt(SectionGrid& grid, int row, int channel) {
  return grid.cells[static_cast<size_t>(row) * kChannels + channel];
}

std::vector<Chord> ParseChords(const char* text) {
  std::vector<Chord> chords;
  for (const char* p = text; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    Chord c{kLetterPitch[*p - 'A'], Quality::kMajor};
    ++p;
    if (*p == '#') c.root = (c.root + 1) % 12, ++p;
    if (*p == 'b') c.root = (c.root + 11) % 12, ++p;
    if (*p == 'm' && p[1] != 'a') c.quality = Quality::kMinor, ++p;
    if (std::strncmp(p, "maj7", 4) == 0) c.quality = Quality::kMajor7, p += 4;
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
    for (; *p == '~' || *p == '^'; ++p) (*p == '~' ? n.vibrato : n.slide) = true;
    notes.push_back(n);
  }
  return notes;
}

unsigned MinorKey(int tonic) {
  unsigned scale = 0;
  for (int step : {0, 2, 3, 5, 7, 8, 10, 11}) scale |= 1u << ((tonic + step) % 12);
  return scale;
}

void WriteDrums(SectionGrid& g, const SectionContext& context) {
  const Arrangement& a = *context.arrangement;
  DrumPattern pattern = PatternFor(a.drums);
  const int bars = Bars(g);
  for (int bar = 0; bar < bars; ++bar) {
    const int at = bar * kRowsPerBar;
    for (size_t i = 0; i < pattern.count; ++i) {
      const DrumHit& h = pattern.hits[i];
      bool open = h.row == 14 && h.channel == kChHats && bar % 2 == 1;
      Hit(g, at + h.row, h.channel, kDrumNote, open ? kOpenHat : h.instrument, h.volume);
    }
    if (a.drums == Drums::kFull) {
      WriteGhosts(g, at, bar + context.index);
      if (bar % 4 == 3) Hit(g, at + 14, kChKick, kDrumNote, kKick, 44);
      if (a.peak)
        for (int row = 2; row < kRowsPerBar; row += 4)
          Hit(g, at + row, kChHats, kDrumNote, kOpenHat, row == 14 ? 30 : 22);
      if (bar % 8 == 7) {
        Hit(g, at + 14, kChSnare, kDrumNote, kSnare, 30);
        Hit(g, at + 15, kChSnare, kDrumNote, kSnare, 42);
        Effect(g, at + 15, kChSnare, 0, 0);
      }
    }
  }
  if (a.drums == Drums::kBuild) BuildSnare(g);
  if (a.ending == Ending::kRingOut) Hit(g, 0, kChKick, kDrumNote, kKick, 50);
  if (a.crash) Crash(g);
  switch (a.ending) {
    case Ending::kFill:
      SnareRun(g, g.rows, 4, false);
      break;
    case Ending::kRoll:
      SnareRun(g, g.rows, 8, true);
      break;
    case Ending::kToms:
      TomRun(g, (bars - 1) * kRowsPerBar);
      break;
    case Ending::kTomsAndRoll:
      TomRun(g, (bars - 1) * kRowsPerBar - kRowsPerBar / 2);
      SnareRun(g, g.rows, 8, true);
      break;
    case Ending::kNone:
    case Ending::kRingOut:
      break;
  }
}

void WriteBass(SectionGrid& g, const SectionContext& context) {
  const Arrangement& a = *context.arrangement;
  for (int bar = 0; bar < Bars(g); ++bar) {
    const int at = bar * kRowsPerBar, rows = BarRows(g, bar);
    const Chord& c = context.chords[bar];
    const Chord& next = bar + 1 < Bars(g) ? context.chords[bar + 1] : context.next;
    const int root = BassRoot(c), approach = Approach(a.scale, root, BassRoot(next));
    switch (a.bass) {
      case BassLine::kPedal:
        // Held through the bar; into a new chord it steps on the last beat.
        if (SameChord(c, next) || rows <= 12) {
          Hold(g, at, rows, kChBass, root, kBass, 32);
        } else {
          Hold(g, at, 12, kChBass, root, kBass, 32);
          Hold(g, at + 12, rows - 12, kChBass, approach, kBass, 28);
        }
        break;
      case BassLine::kOffbeat:
        for (int row = 2; row < rows; row += 4)
          Hold(g, at + row, 2, kChBass, row == 14 ? approach + 12 : root + 12, kBass, 30);
        Hold(g, at, 2, kChBass, root, kBass, 34);
        break;
      case BassLine::kEighths:
        for (int row = 0; row < rows; row += 2) {
          int note = row == 14 ? approach : root + (row % 8 == 6 ? 12 : 0);
          Hold(g, at + row, 2, kChBass, note, kBass, row % 4 == 0 ? 34 : 28);
        }
        break;
      case BassLine::kGroove: {
        static const int kRows[7] = {0, 3, 6, 8, 10, 12, 14};
        static const int kLengths[7] = {3, 3, 2, 2, 2, 2, 2};
        static const int kSteps[7] = {0, 0, 12, 0, 7, 12, -1};
        for (int i = 0; i < 7 && kRows[i] < rows; ++i)
          Hold(g, at + kRows[i], kLengths[i], kChBass, kSteps[i] < 0 ? approach : root + kSteps[i],
               kBass, i == 0 ? 35 : 30);
        break;
      }
      case BassLine::kDriving:
        // Sixteenths on the root with the octave on the off-beats; the last
        // beat turns to the fifth and steps into the next chord.
        for (int row = 0; row < rows; ++row) {
          int note = root + (row % 4 == 2 ? 12 : 0);
          if (row >= 12) note = row == 15 ? approach : root + 7;
          Hold(g, at + row, 1, kChBass, note, kBass, row % 4 == 0 ? 34 : 24);
        }
        break;
      case BassLine::kNone:
        break;
    }
  }
  for (int row = 0; row < g.rows; ++row) {
    XmCell& c = CellAt(g, row, kChBass);
    if (c.volume >= 0x10 && c.volume <= 0x50)
      c.volume = Volume((c.volume - 0x10) * a.bassLevel / 100);
  }
}

// One chord per bar, held on when the next bar keeps it and let go on the
// bar's last row otherwise; a swell opens the section softly, a tremolo
// makes the chord pulse while it drifts from side to side.
void WritePad(SectionGrid& g, const SectionContext& context) {
  const Arrangement& a = *context.arrangement;
  if (a.padVolume == 0) return;
  const int bars = Bars(g);
  for (int bar = 0; bar < bars; ++bar) {
    const int at = bar * kRowsPerBar, rows = BarRows(g, bar);
    const Chord& c = context.chords[bar];
    bool same = bar > 0 && SameChord(context.chords[bar - 1], c);
    bool held = bar + 1 < bars && SameChord(context.chords[bar + 1], c);
    if (!same) Hit(g, at, kChPad, PadRoot(c), PadInstrument(c), a.padVolume);
    if (a.pad == PadMove::kSwell && bar == 0) {
      // Set row by row rather than slid, so that it ends at the pad's level.
      const int from = a.padVolume / 4;
      for (int row = 0; row < rows; ++row)
        CellAt(g, at + row, kChPad).volume =
            Volume(from + (a.padVolume - from) * row / std::max(1, rows - 1));
    }
    if (a.pad == PadMove::kTremolo) {
      for (int row = 0; row < rows; ++row) {
        Effect(g, at + row, kChPad, kTremolo, 0x64);
        if (row > 0) CellAt(g, at + row, kChPad).volume = (bar % 2 ? kPanLeft : kPanRight) | 1;
      }
    }
    if (!held && a.ending != Ending::kRingOut) CellAt(g, at + rows - 1, kChPad).note = kXmKeyOff;
  }
  DoublePad(g, a.peak ? 12 : 0);
}

void WriteArp(SectionGrid& g, const SectionContext& context) {
  static const int kSixteenths[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  static const int kEighths[8] = {0, 2, 3, 5, 4, 2, 3, 1};
  const Arrangement& a = *context.arrangement;
  if (a.arp == Arp::kNone || a.arpVolume == 0) return;
  for (int bar = 0; bar < Bars(g); ++bar) {
    const int at = bar * kRowsPerBar, rows = BarRows(g, bar);
    const Chord& c = context.chords[bar];
    const int root = ArpRoot(c), third = ThirdOf(c);
    const int seventh = c.quality == Quality::kMajor7 ? 11 : 12;
    const int tones[6] = {root,           root + third,      root + 7,
                          root + seventh, root + 12 + third, root + 19};
    if (a.arp == Arp::kChip) {
      // The arpeggio effect spells the chord within each note.
      const uint8_t shape = static_cast<uint8_t>(third << 4 | 7);
      for (int row = 0; row < rows; ++row) {
        if (row % 2 == 0)
          Hit(g, at + row, kChArp, root + (row % 8 == 4 ? 12 : 0), kChip,
              a.arpVolume - (row % 4 == 0 ? 0 : 8));
        Effect(g, at + row, kChArp, kArpeggio, shape);
      }
      continue;
    }
    const int step = a.arp == Arp::kPluckFast ? 1 : 2;
    for (int row = 0, i = 0; row < rows; row += step, ++i) {
      int tone = a.arp == Arp::kPluckFast ? kSixteenths[i % 8] : kEighths[i % 8];
      Hit(g, at + row, kChArp, tones[tone], kPluck, a.arpVolume - (row % 4 == 0 ? 0 : 8));
    }
  }
  EchoArp(g);
}

void WriteLead(SectionGrid& g, const SectionContext& context) {
  const Arrangement& a = *context.arrangement;
  if (!a.melody || a.leadVolume == 0) return;
  WriteLine(g, kChLead, PlaceMelody(g, a.melody, a.transpose), a.leadInstrument, a.leadVolume);
}

// The eighth channel, bar by bar: an echo of the lead three rows late,
// quieter and on the other side; the lead's line a third below on the bell;
// a counter-melody; or a riser.
void WriteVoice(SectionGrid& g, const SectionContext& context) {
  constexpr int kEchoRows = 3;
  const Arrangement& a = *context.arrangement;
  std::vector<PlacedNote> lead = PlaceMelody(g, a.melody, a.transpose);
  std::vector<PlacedNote> harmony, counter = PlaceMelody(g, a.counter, a.transpose);
  for (const PlacedNote& p : lead) {
    const int bar = p.row / kRowsPerBar;
    char role = VoiceRole(a, bar);
    if (role == 'h') {
      PlacedNote h = p;
      h.note.note = ThirdBelow(a.scale, context.chords[bar], p.note.note);
      harmony.push_back(h);
    }
    int row = p.row + kEchoRows;
    if (role != 'e' || a.leadVolume == 0 || row >= g.rows) continue;
    if (VoiceRole(a, row / kRowsPerBar) != 'e') continue;
    XmCell& c = CellAt(g, row, kChVoice);
    c.note = static_cast<uint8_t>(p.note.note);
    c.instrument = static_cast<uint8_t>(a.leadInstrument);
    c.volume = Volume(a.leadVolume / 2);
    c.effect = kSetPanning, c.param = EchoPanning(a.leadInstrument);
    int off = std::min(row + p.note.rows, g.rows - 1);
    bool echoing = VoiceRole(a, off / kRowsPerBar) == 'e';
    if (off > row && echoing && CellAt(g, off, kChVoice).note == 0)
      CellAt(g, off, kChVoice).note = kXmKeyOff;
  }
  std::vector<PlacedNote> own;
  for (const PlacedNote& p : counter)
    if (VoiceRole(a, p.row / kRowsPerBar) == 'c') own.push_back(p);
  WriteLine(g, kChVoice, harmony, kBell, a.leadVolume * 3 / 5);
  WriteLine(g, kChVoice, own, kBell, 40);
  for (int bar = 0; bar < Bars(g); ++bar) {
    if (VoiceRole(a, bar) != 'r') continue;
    WriteRiser(g, bar * kRowsPerBar);
    break;
  }
}

void ScaleLevels(SectionGrid& g, int fromPercent, int toPercent) {
  const int bars = Bars(g);
  for (int row = 0; row < g.rows; ++row) {
    const int bar = row / kRowsPerBar;
    const int percent =
        bars > 1 ? fromPercent + (toPercent - fromPercent) * bar / (bars - 1) : fromPercent;
    for (int ch = 0; ch < kChannels; ++ch) {
      XmCell& c = CellAt(g, row, ch);
      if (c.volume >= 0x10 && c.volume <= 0x50)
        c.volume = Volume(static_cast<int>(std::lround((c.volume - 0x10) * percent / 100.0)));
    }
  }
}

void RingOut(SectionGrid& g, const SectionContext& context, int at, int silent) {
  constexpr int kHoldRows = 4;
  for (int row = at; row < g.rows; ++row)
    for (int ch = 0; ch < kChannels; ++ch) CellAt(g, row, ch) = {};
  SnareRun(g, at, kRowsPerBar / 2, true);
  const Chord& c = context.chords[at / kRowsPerBar];
  const int third = ThirdOf(c), lead = 61 + c.root;
  Hit(g, at, kChKick, kDrumNote, kKick, 46);
  Hit(g, at, kChSnare, kDrumNote, kSnare, 40);
  Hit(g, at, kChHats, kDrumNote, kCrash, 52);
  Hit(g, at, kChBass, BassRoot(c), kBass, 44);
  Hit(g, at, kChPad, PadRoot(c), PadInstrument(c), 60);
  Hit(g, at, kChPadWide, PadRoot(c), WideOf(PadInstrument(c)), 60);
  Hit(g, at, kChLead, lead, kLead, 56);
  Hit(g, at, kChVoice, lead - 12 + third, kBell, 56);
  // The chord strummed upwards on the pluck, each tone answered on the other side.
  const int strum[4] = {0, third, 7, 12};
  constexpr int kEchoRows = 2, kStrumRows = 8;
  for (int i = 0; i < 4; ++i) {
    Hit(g, at + i, kChArp, ArpRoot(c) + strum[i], kPluck, 56);
    Hit(g, at + i + kEchoRows, kChArpEcho, ArpRoot(c) + strum[i], kPluckEcho, 40);
  }
  Effect(g, at + kStrumRows, kChArp, kKeyOffAt, kReleaseTick);
  Effect(g, at + kStrumRows + kEchoRows, kChArpEcho, kKeyOffAt, kReleaseTick);
  for (int row = at + kHoldRows; row + 1 < silent; ++row)
    Effect(g, row, kChLead, kVibrato, kVibratoParam);
  for (int ch : {kChBass, kChPad, kChPadWide, kChLead, kChVoice})
    RingDown(g, ch, at, CellAt(g, at, ch).volume - 0x10, kHoldRows, silent);
  // The last steps of the volume column are a sixty-fourth apart; the global
  // volume, falling by one a tick under them, takes the chord on down.
  constexpr int kFadeRows = 13;
  for (int row = std::max(at + 1, silent - kFadeRows); row < silent; ++row)
    Effect(g, row, kChKick, kGlobalSlide, 0x01);
}
