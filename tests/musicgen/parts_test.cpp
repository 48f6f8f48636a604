// The arrangement's parts on small grids: how sections end, how the last
// chord rings down, and the second channels that widen the pad and the
// arpeggio.
#include "tools/musicgen/parts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/musicgen/instruments.h"

namespace {

constexpr uint8_t kTremolo = 0x07;

int NotesOn(SectionGrid& g, int channel, int from, int to) {
  int notes = 0;
  for (int row = from; row < to; ++row) {
    const XmCell& c = CellAt(g, row, channel);
    notes += c.note > 0 && c.note < kXmKeyOff;
  }
  return notes;
}

struct EndingCase {
  Ending ending;
  int snareNotes;  // in the last half bar
};

// A section of two bars without drums: only its ending plays on the snare
// channel, in its last half bar.
TEST(Parts, EachEndingPlaysItsOwnFill) {
  const EndingCase cases[] = {
      {Ending::kNone, 0}, {Ending::kFill, 4},    {Ending::kRoll, 8},
      {Ending::kToms, 6}, {Ending::kRingOut, 0},
  };
  for (const EndingCase& c : cases) {
    Arrangement a;
    a.ending = c.ending;
    SectionContext context{&a, {Chord{}, Chord{}}, Chord{}, 0};
    SectionGrid g = MakeGrid(2 * kRowsPerBar);
    WriteDrums(g, context);
    EXPECT_EQ(NotesOn(g, kChSnare, 0, 24), 0) << static_cast<int>(c.ending);
    EXPECT_EQ(NotesOn(g, kChSnare, 24, 32), c.snareNotes) << static_cast<int>(c.ending);
  }
}

// The volume a channel has after each row, following the volume column as
// a player at speed 6 does: slides act on the five ticks after the first.
std::vector<int> VolumeCurve(SectionGrid& g, int channel) {
  std::vector<int> curve;
  int v = 0;
  for (int row = 0; row < g.rows; ++row) {
    const uint8_t c = CellAt(g, row, channel).volume;
    if (c >= 0x10 && c <= 0x50) v = c - 0x10;
    if ((c & 0xF0) == 0x60) v -= 5 * (c & 0xF);
    if ((c & 0xF0) == 0x80) v -= c & 0xF;
    v = std::max(v, 0);
    curve.push_back(v);
  }
  return curve;
}

// Bars of A minor with every part written, then the last chord on the
// second bar: a roll leads into it, it is struck on every voice, held for
// half a second and falls to silence at row 41, and nothing else plays.
TEST(Parts, TheLastChordIsStruckHeldAndRingsDownToSilence) {
  Arrangement a;
  a.drums = Drums::kFull, a.bass = BassLine::kEighths, a.arp = Arp::kPluckFast;
  a.padVolume = 40, a.arpVolume = 30, a.scale = MinorKey(9);
  SectionContext context{&a, std::vector<Chord>(4), Chord{}, 0};
  SectionGrid g = MakeGrid(4 * kRowsPerBar);
  WriteDrums(g, context), WriteBass(g, context), WritePad(g, context), WriteArp(g, context);
  RingOut(g, context, 16, 41);
  EXPECT_EQ(NotesOn(g, kChSnare, 8, 16), 8) << "the roll into the chord";
  for (int ch : {kChKick, kChSnare, kChHats, kChBass, kChPad, kChLead, kChVoice, kChPadWide})
    EXPECT_EQ(NotesOn(g, ch, 16, 17), 1) << "channel " << ch << " strikes the chord";
  EXPECT_EQ(NotesOn(g, kChArp, 16, 20), 4) << "the strum";
  EXPECT_EQ(NotesOn(g, kChArpEcho, 16, 22), 4) << "its echo";
  for (int ch = 0; ch < kChannelCount; ++ch)
    EXPECT_EQ(NotesOn(g, ch, 22, g.rows), 0) << "channel " << ch;
  for (int ch : {kChBass, kChPad, kChPadWide, kChLead, kChVoice}) {
    std::vector<int> v = VolumeCurve(g, ch);
    EXPECT_EQ(v[19], v[16]) << "channel " << ch << " holds for four rows";
    EXPECT_LT(v[28], v[16] / 2) << "channel " << ch << " rings down";
    EXPECT_GT(v[36], 0) << "channel " << ch << " still rings";
    EXPECT_EQ(v[40], 0) << "channel " << ch << " is silent at row 41";
    for (int row = 17; row < 41; ++row) EXPECT_LE(v[row], v[row - 1]) << ch << " row " << row;
  }
  // Under the last steps of the volume column the global volume falls from
  // full to nothing by row 41, and not before the chord has rung a while.
  constexpr uint8_t kGlobalSlide = 0x11;
  constexpr int kTicksPerRow = 6;
  int global = 64;
  for (int row = 0; row < g.rows; ++row) {
    const XmCell& c = CellAt(g, row, kChKick);
    if (c.effect != kGlobalSlide) continue;
    EXPECT_GE(row, 26) << "the fade begins too early";
    global -= (c.param & 0xF) * (kTicksPerRow - 1);
    EXPECT_GT(global + (c.param & 0xF) * (kTicksPerRow - 1), 0) << "row " << row;
    EXPECT_LT(row, 41);
  }
  EXPECT_LE(global, 0) << "the global volume reaches nothing";
}

struct LevelCase {
  int fromPercent, toPercent;
  int volumes[3];  // written 40 in each of three bars
};

// A section's level in percent of its written volumes, bar by bar: slides
// are left as written.
TEST(Parts, LevelsScaleTheWrittenVolumesBarByBar) {
  const LevelCase cases[] = {{100, 100, {40, 40, 40}},
                             {50, 100, {20, 30, 40}},
                             {100, 50, {40, 30, 20}},
                             {80, 80, {32, 32, 32}}};
  for (const LevelCase& c : cases) {
    SectionGrid g = MakeGrid(3 * kRowsPerBar);
    for (int bar = 0; bar < 3; ++bar) {
      CellAt(g, bar * kRowsPerBar, kChLead).volume = 0x10 + 40;
      CellAt(g, bar * kRowsPerBar + 1, kChLead).volume = 0x63;
    }
    ScaleLevels(g, c.fromPercent, c.toPercent);
    for (int bar = 0; bar < 3; ++bar) {
      EXPECT_EQ(CellAt(g, bar * kRowsPerBar, kChLead).volume - 0x10, c.volumes[bar])
          << c.fromPercent << " to " << c.toPercent << ", bar " << bar;
      EXPECT_EQ(CellAt(g, bar * kRowsPerBar + 1, kChLead).volume, 0x63);
    }
  }
}

struct BassCase {
  BassLine line;
  int lastRow;  // of the bar, where the line steps towards the next chord
};

// Two bars of A minor going to F: every bass note is a tone of its chord,
// A C E in the first bar and F A C in the second, but the last one of a
// bar, which lies a step from the next chord's root and in the key.
TEST(Parts, BassLinesWalkIntoTheNextChord) {
  const BassCase cases[] = {{BassLine::kPedal, 12},
                            {BassLine::kOffbeat, 14},
                            {BassLine::kEighths, 14},
                            {BassLine::kGroove, 14},
                            {BassLine::kDriving, 15}};
  const Chord am{9, Quality::kMinor}, f{5, Quality::kMajor};
  const unsigned key = MinorKey(9);
  for (const BassCase& c : cases) {
    Arrangement a;
    a.bass = c.line, a.scale = key;
    SectionContext context{&a, {am, f}, am, 0};
    SectionGrid g = MakeGrid(2 * kRowsPerBar);
    WriteBass(g, context);
    for (int bar = 0; bar < 2; ++bar) {
      const int last = CellAt(g, bar * kRowsPerBar + c.lastRow, kChBass).note;
      EXPECT_TRUE(last > 0 && last < kXmKeyOff) << static_cast<int>(c.line) << " bar " << bar;
      const Chord& chord = context.chords[bar];
      const int nextRoot = (bar == 0 ? f : am).root;
      const unsigned tones = 1u << chord.root | 1u << (chord.root + 7) % 12 |
                             1u << (chord.root + (chord.quality == Quality::kMinor ? 3 : 4)) % 12;
      for (int row = 0; row < kRowsPerBar; ++row) {
        const XmCell& cell = CellAt(g, bar * kRowsPerBar + row, kChBass);
        if (cell.note == 0 || cell.note == kXmKeyOff) continue;
        const int pc = (cell.note + 11) % 12;
        EXPECT_TRUE(key >> pc & 1) << static_cast<int>(c.line) << " bar " << bar << " row " << row;
        if (row == c.lastRow) {
          const int step = std::min((pc - nextRoot + 12) % 12, (nextRoot - pc + 12) % 12);
          EXPECT_GE(step, 1) << static_cast<int>(c.line) << " bar " << bar;
          EXPECT_LE(step, 2) << static_cast<int>(c.line) << " bar " << bar;
        } else {
          EXPECT_TRUE(tones >> pc & 1)
              << static_cast<int>(c.line) << " bar " << bar << " row " << row << " pc " << pc;
        }
      }
    }
  }
}

// The bass level scales every volume the line writes, and only the bass's.
TEST(Parts, TheBassLevelScalesTheLine) {
  const Chord am{9, Quality::kMinor};
  Arrangement a;
  a.bass = BassLine::kDriving, a.scale = MinorKey(9);
  SectionContext context{&a, {am}, am, 0};
  SectionGrid full = MakeGrid(kRowsPerBar), half = MakeGrid(kRowsPerBar);
  WriteBass(full, context);
  a.bassLevel = 50;
  WriteBass(half, context);
  for (int row = 0; row < kRowsPerBar; ++row) {
    const XmCell &f = CellAt(full, row, kChBass), &h = CellAt(half, row, kChBass);
    EXPECT_EQ(h.note, f.note) << row;
    ASSERT_GE(f.volume, 0x10) << row;
    EXPECT_EQ(h.volume - 0x10, (f.volume - 0x10) / 2) << row;
  }
}

// A swell opens the pad softly and rises row by row to the pad's own level,
// never past it.
TEST(Parts, ASwellEndsAtThePadsLevel) {
  Arrangement a;
  a.pad = PadMove::kSwell, a.padVolume = 40;
  SectionContext context{&a, {Chord{9, Quality::kMinor}, Chord{9, Quality::kMinor}}, Chord{}, 0};
  SectionGrid g = MakeGrid(2 * kRowsPerBar);
  WritePad(g, context);
  std::vector<int> v = VolumeCurve(g, kChPad);
  EXPECT_EQ(v[0], 10);
  EXPECT_EQ(v[kRowsPerBar - 1], 40);
  for (int row = 1; row < g.rows; ++row) {
    EXPECT_GE(v[row], v[row - 1]) << row;
    EXPECT_LE(v[row], 40) << row;
  }
}

// The finale's layer: the pad's double an octave above it, and open hats
// on the off-beats.
TEST(Parts, ThePeakLayerDoublesThePadAnOctaveUp) {
  Arrangement a;
  a.padVolume = 40, a.drums = Drums::kFull, a.peak = true;
  SectionContext context{&a, {Chord{9, Quality::kMinor}, Chord{5, Quality::kMajor}}, Chord{}, 0};
  SectionGrid g = MakeGrid(2 * kRowsPerBar);
  WritePad(g, context), WriteDrums(g, context);
  for (int row : {0, kRowsPerBar})
    EXPECT_EQ(CellAt(g, row, kChPadWide).note, CellAt(g, row, kChPad).note + 12) << row;
  for (int row = 2; row < 2 * kRowsPerBar; row += 4)
    EXPECT_EQ(CellAt(g, row, kChHats).instrument, kOpenHat) << row;
}

// A tremolo pad drifting from side to side, and a plucked arpeggio: the
// second channels mirror the one and echo the other.
TEST(Parts, PadDoubleMirrorsAndArpeggioEchoes) {
  Arrangement a;
  a.pad = PadMove::kTremolo, a.padVolume = 40, a.arp = Arp::kPluck, a.arpVolume = 40;
  SectionContext context{&a, {Chord{9, Quality::kMinor}, Chord{5, Quality::kMajor7}}, Chord{}, 0};
  SectionGrid g = MakeGrid(2 * kRowsPerBar);
  WritePad(g, context), WriteArp(g, context);
  EXPECT_EQ(CellAt(g, 0, kChPadWide).instrument, kPadMinorWide);
  EXPECT_EQ(CellAt(g, 16, kChPadWide).instrument, kPadMajor7Wide);
  for (int row = 0; row < g.rows; ++row) {
    const XmCell &pad = CellAt(g, row, kChPad), &wide = CellAt(g, row, kChPadWide);
    EXPECT_EQ(wide.note, pad.note) << row;
    EXPECT_NE(wide.effect, kTremolo) << row;
    if ((pad.volume & 0xF0) == 0xD0) {
      EXPECT_EQ(wide.volume, pad.volume + 0x10) << row;
    }
    if ((pad.volume & 0xF0) == 0xE0) {
      EXPECT_EQ(wide.volume, pad.volume - 0x10) << row;
    }
    const XmCell& echo = CellAt(g, row, kChArpEcho);
    if (row < 3) {
      EXPECT_EQ(echo.note, 0) << row;
      continue;
    }
    const XmCell& source = CellAt(g, row - 3, kChArp);
    EXPECT_EQ(echo.note, source.note) << row;
    if (source.note) {
      EXPECT_EQ(echo.instrument, kPluckEcho) << row;
      EXPECT_EQ(echo.volume - 0x10, (source.volume - 0x10) * 4 / 5) << row;
    }
  }
  a.arp = Arp::kChip;
  SectionGrid chip = MakeGrid(kRowsPerBar);
  WriteArp(chip, context);
  EXPECT_EQ(NotesOn(chip, kChArpEcho, 0, kRowsPerBar), 0) << "the chip is left single";
}

// The lead's echo answers from the other side of the field, whichever of
// the two melody instruments plays the line.
TEST(Parts, TheLeadsEchoAnswersFromTheOtherSide) {
  const char* const melody[] = {"E5:4 A5:4 C6:8", nullptr};
  const std::vector<XmInstrument> instruments = BuildInstruments();
  for (int instrument : {kLead, kBell}) {
    Arrangement a;
    a.melody = melody, a.leadVolume = 40, a.leadInstrument = instrument, a.voice = "e";
    SectionContext context{&a, {Chord{}}, Chord{}, 0};
    SectionGrid g = MakeGrid(kRowsPerBar);
    WriteVoice(g, context);
    const int lead = instruments[instrument - 1].samples[0].panning;
    int echoes = 0;
    for (int row = 0; row < g.rows; ++row) {
      const XmCell& c = CellAt(g, row, kChVoice);
      if (c.note == 0 || c.note == kXmKeyOff) continue;
      ++echoes;
      EXPECT_EQ(c.effect, 0x08) << "instrument " << instrument << " row " << row;
      EXPECT_GT(std::abs(c.param - lead), 160) << "instrument " << instrument << " row " << row;
    }
    EXPECT_EQ(echoes, 3) << "instrument " << instrument;
  }
}

}  // namespace
