// The soundtrack's measures on small signals and modules whose figures are
// known: each one must tell a fault from a sound result.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/musicgen/audio_figures.h"
#include "tools/musicgen/instruments.h"
#include "tools/musicgen/parts.h"
#include "tools/musicgen/score_figures.h"
#include "tools/musicgen/xm_reader.h"
#include "tools/musicgen/xm_writer.h"

namespace {

constexpr int kRate = 44100;

// Seconds of stereo sound from per-channel functions of time, in full scale.
template <typename L, typename R>
StereoAudio Sound(double seconds, L left, R right) {
  StereoAudio a;
  const int frames = static_cast<int>(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / kRate;
    a.samples.push_back(static_cast<int16_t>(std::lround(32767 * std::clamp(left(t), -1.0, 1.0))));
    a.samples.push_back(static_cast<int16_t>(std::lround(32767 * std::clamp(right(t), -1.0, 1.0))));
  }
  return a;
}

double Sine(double hz, double t) { return std::sin(2 * std::numbers::pi * hz * t); }

TEST(AudioFigures, CorrelationTellsMonoFromWide) {
  auto same = [](double t) { return 0.3 * Sine(440, t); };
  auto other = [](double t) { return 0.3 * Sine(554.37, t); };
  auto inverse = [](double t) { return -0.3 * Sine(440, t); };
  EXPECT_NEAR(MeasureAudio(Sound(1, same, same)).correlation, 1.0, 1e-6);
  EXPECT_NEAR(MeasureAudio(Sound(1, same, other)).correlation, 0.0, 0.02);
  EXPECT_NEAR(MeasureAudio(Sound(1, same, inverse)).correlation, -1.0, 1e-6);
}

struct Band {
  double hz;
  double below100, from1To5k;
};

TEST(AudioFigures, BandsHoldTheEnergyOfTheirTones) {
  for (Band b : {Band{50, 1, 0}, Band{440, 0, 0}, Band{2000, 0, 1}, Band{8000, 0, 0}}) {
    auto tone = [&](double t) { return 0.4 * Sine(b.hz, t); };
    AudioFigures f = MeasureAudio(Sound(2, tone, tone));
    EXPECT_NEAR(f.below100Hz, b.below100, 0.01) << b.hz << " Hz";
    EXPECT_NEAR(f.from1To5kHz, b.from1To5k, 0.01) << b.hz << " Hz";
  }
}

// A span's low share counts only its own frames: a second of 50 Hz on
// both sides, a second of 50 Hz on the left and 2 kHz on the right, a
// second of 2 kHz on both.
TEST(AudioFigures, TheLowShareIsTheSpansOwn) {
  auto left = [](double t) { return 0.4 * Sine(t < 2 ? 50 : 2000, t); };
  auto right = [](double t) { return 0.4 * Sine(t < 1 ? 50 : 2000, t); };
  StereoAudio sound = Sound(3, left, right);
  struct Case {
    double from, to, below100Hz;
  };
  for (Case c : {Case{0, 1, 1}, Case{1, 2, 0.5}, Case{2, 3, 0}, Case{0, 3, 0.5}}) {
    EXPECT_NEAR(ShareBelow100Hz(sound, static_cast<size_t>(c.from * kRate),
                                static_cast<size_t>(c.to * kRate)),
                c.below100Hz, 0.03)
        << c.from << " s to " << c.to << " s";
  }
  EXPECT_EQ(ShareBelow100Hz(sound, kRate, kRate), 0) << "no frames";
  EXPECT_NEAR(ShareBelow100Hz(sound, 0, 10 * kRate), MeasureAudio(sound).below100Hz, 1e-9)
      << "a span past the end stops at the end";
}

// The low end's width counts only what lies below 100 Hz: a centred 50 Hz
// under wide or cancelling highs is centred, a 50 Hz whose sides differ is
// not, and a span with no low end at all has nothing to cancel.
TEST(AudioFigures, TheLowBandsWidthIsItsOwn) {
  struct Case {
    const char* name;
    double lowLeft, lowRight;  // amplitudes of 50 Hz on each side
    double highRight;          // of 2 kHz on the right; minus its left
    double correlation;
  };
  const Case cases[] = {
      {"centred under opposite highs", 0.3, 0.3, 0.3, 1},
      {"left only", 0.3, 0, 0, 0},
      {"in opposite phase", 0.3, -0.3, 0, -1},
      {"one side at half", 0.4, 0.2, 0, 0.8},
      {"nothing below 100 Hz", 0, 0, 0.3, 1},
  };
  for (const Case& c : cases) {
    auto left = [&](double t) { return c.lowLeft * Sine(50, t) - c.highRight * Sine(2000, t); };
    auto right = [&](double t) { return c.lowRight * Sine(50, t) + c.highRight * Sine(2000, t); };
    StereoAudio sound = Sound(2, left, right);
    EXPECT_NEAR(LowBandCorrelation(sound, 0, 2 * kRate), c.correlation, 0.02) << c.name;
  }
}

// Six seconds at -20 dBFS whose last half second is silent, with one
// sample driven to full scale.
TEST(AudioFigures, LevelsClippingAndTheTail) {
  const double a = 0.1 * std::sqrt(2.0);
  auto wave = [&](double t) { return t >= 5.5 ? 0.0 : a * Sine(1000, t); };
  StereoAudio sound = Sound(6, wave, wave);
  sound.samples[1000] = 32767;
  AudioFigures f = MeasureAudio(sound);
  EXPECT_NEAR(f.seconds, 6, 1e-9);
  EXPECT_EQ(f.clipped, 1u);
  EXPECT_EQ(f.peak, 32767);
  EXPECT_NEAR(f.loudestWindowDb, -20, 0.1);
  EXPECT_NEAR(f.loudestWindowAt, 0, 1e-9);
  EXPECT_NEAR(f.quietestWindowDb, -20 + 10 * std::log10(4.5 / 5), 0.1)
      << "the last window ends with the sound";
  EXPECT_EQ(f.lastTenthDb, -200);
}

// Clicks every 120 ms, one of them 40 ms late: the late one is off the grid.
TEST(AudioFigures, OnsetsSitOnTheRowsTheyStartOn) {
  std::vector<double> rows, clicks;
  for (int i = 0; i < 30; ++i) rows.push_back(0.12 * i);
  for (int i = 2; i < 28; ++i) clicks.push_back(rows[i] + (i == 10 ? 0.04 : 0));
  auto burst = [&](double t) {
    double v = 0;
    for (double c : clicks)
      if (t >= c) v += 0.5 * Sine(1500, t) * std::exp(-(t - c) / 0.008);
    return v;
  };
  GridFit fit = FitToGrid(FindOnsets(Sound(3.6, burst, burst)), rows, 0.015);
  EXPECT_EQ(fit.onsets, 26);
  EXPECT_NEAR(fit.onGrid, 25.0 / 26, 1e-9);
  EXPECT_LT(std::fabs(fit.lagSeconds), 0.012);
}

struct SpanCase {
  const char* name;
  double left, right;  // amplitudes of the 440 Hz tone on each side
  double otherRight;   // amplitude of an unrelated 554 Hz tone on the right
  double levelDb, correlation, monoDropDb;
};

// One second of silence, then one of the case's sound: the span of the
// sound alone has its level and width, the silence before is left out.
TEST(AudioFigures, SpansHaveTheirOwnLevelAndWidth) {
  const SpanCase cases[] = {
      {"mono", 0.2, 0.2, 0, 20 * std::log10(0.2 / std::sqrt(2.0)), 1, 0},
      {"panned", 0.3, 0.1, 0, 10 * std::log10((0.09 + 0.01) / 4), 1, 10 * std::log10(1.25)},
      {"unrelated sides", 0.2, 0, 0.2, 20 * std::log10(0.2 / std::sqrt(2.0)), 0,
       10 * std::log10(2.0)},
      {"half shared", 0.2, 0.2, 0.2, 10 * std::log10((0.04 + 0.08) / 4), 1 / std::sqrt(2.0),
       10 * std::log10(1.2)},
      {"left only", 0.2, 0, 0, 10 * std::log10(0.04 / 4), 0, 10 * std::log10(2.0)},
      {"sides in opposite phase", 0.2, -0.2, 0, 20 * std::log10(0.2 / std::sqrt(2.0)), -1, 200},
  };
  for (const SpanCase& c : cases) {
    auto left = [&](double t) { return t < 1 ? 0 : c.left * Sine(440, t); };
    auto right = [&](double t) {
      return t < 1 ? 0 : c.right * Sine(440, t) + c.otherRight * Sine(554.37, t);
    };
    StereoAudio sound = Sound(2, left, right);
    SpanFigures f = MeasureSpan(sound, kRate, 2 * kRate);
    EXPECT_NEAR(f.levelDb, c.levelDb, 0.05) << c.name;
    EXPECT_NEAR(f.correlation, c.correlation, 0.02) << c.name;
    EXPECT_NEAR(f.monoDropDb, c.monoDropDb, 0.05) << c.name;
    EXPECT_EQ(MeasureSpan(sound, 0, kRate).levelDb, -200) << c.name;
  }
}

struct EndingCase {
  const char* name;
  double music, chord;  // amplitudes before the final 6 s and of the chord in them
  double chordFrom, chordTo, silentFrom;                   // seconds before the end
  double lastChordDb, lastChordAt, beforeDb, lastTenthDb;  // At: -1 where no moment stands out
};

// Twenty seconds of a tone, then the final 6 s as the case has them.
TEST(AudioFigures, TheEndingTellsAStruckChordFromAFade) {
  auto db = [](double amplitude) { return 20 * std::log10(amplitude / std::sqrt(2.0)); };
  const EndingCase cases[] = {
      {"a chord that rings into silence", 0.1, 0.2, 5.5, 1.0, 0.5, db(0.2), 20.5, db(0.1), -200},
      {"a chord struck late", 0.1, 0.2, 2.0, 1.0, 0.5, db(0.2), 24.0, db(0.1), -200},
      {"a fade with nothing struck", 0.1, 0.05, 6.0, 0.0, 6.0, db(0.05), -1, db(0.1), db(0.05)},
      {"music to the last sample", 0.1, 0.1, 6.0, 0.0, 0.0, db(0.1), -1, db(0.1), db(0.1)},
  };
  for (const EndingCase& c : cases) {
    auto wave = [&](double t) {
      double left = 26 - t;
      if (left > 6) return c.music * Sine(1000, t);
      if (left <= c.chordFrom && left > c.chordTo) return c.chord * Sine(1000, t);
      return left <= c.silentFrom ? 0.0 : c.music * Sine(1000, t);
    };
    EndingFigures f = MeasureEnding(Sound(26, wave, wave));
    EXPECT_NEAR(f.lastChordDb, c.lastChordDb, 0.1) << c.name;
    if (c.lastChordAt >= 0) {
      EXPECT_NEAR(f.lastChordAt, c.lastChordAt, 0.02) << c.name;
    }
    EXPECT_NEAR(f.beforeDb, c.beforeDb, 0.1) << c.name;
    EXPECT_NEAR(f.lastTenthDb, c.lastTenthDb, 0.1) << c.name;
  }
}

double ChordWave(const std::vector<int>& midi, double t) {
  double v = 0;
  for (int m : midi) v += 0.15 * Sine(440 * std::exp2((m - 69) / 12.0), t);
  return v;
}

// A minor (A C E), C major (C E G) and F sharp major (F# A# C#) as held tones.
TEST(AudioFigures, ChromaHoldsTheChordsPitchClasses) {
  auto aMinor = [](double t) { return ChordWave({57, 60, 64}, t); };
  Chroma c = MeasureChroma(Sound(1, aMinor, aMinor), 0, kRate);
  double in = c[9] + c[0] + c[4], total = 0;
  for (double v : c) total += v;
  EXPECT_GT(in / total, 0.9);
  for (int pc : {9, 0, 4}) EXPECT_GT(c[pc], 0.25 * in) << pc;
}

TEST(AudioFigures, SegmentsAreAsSimilarAsTheirHarmoniesBeatByBeat) {
  auto chroma = [](std::vector<int> midi) {
    auto w = [&](double t) { return ChordWave(midi, t); };
    return MeasureChroma(Sound(0.5, w, w), 0, kRate / 2);
  };
  const Chroma am = chroma({57, 60, 64}), c = chroma({60, 64, 67}), fs = chroma({54, 58, 61});
  EXPECT_NEAR(SegmentSimilarity({am, c}, {am, c}), 1, 1e-9);
  EXPECT_LT(SegmentSimilarity({am}, {fs}), 0.25) << "no pitch class in common";
  const double shared = SegmentSimilarity({am}, {c});
  EXPECT_GT(shared, 0.4) << "two of three pitch classes in common";
  EXPECT_LT(shared, 0.9);
  EXPECT_NEAR(SegmentSimilarity({am, am}, {am, fs}), (1 + SegmentSimilarity({am}, {fs})) / 2, 1e-9);
  EXPECT_EQ(SegmentSimilarity({am}, {am, am}), 0) << "segments of different lengths";
}

// Four segments of four half-second beats: the first and the third the same
// progression, the fourth the second's but for its last beat.
TEST(AudioFigures, RepetitionCountsSegmentsThatRecurElsewhere) {
  const std::vector<std::vector<int>> beats[4] = {
      {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
      {{62, 65, 69}, {52, 56, 59}, {57, 60, 64}, {62, 65, 69}},
      {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
      {{62, 65, 69}, {52, 56, 59}, {57, 60, 64}, {54, 58, 61}},
  };
  auto wave = [&](double t) {
    int beat = static_cast<int>(t / 0.5);
    return beat < 16 ? ChordWave(beats[beat / 4][beat % 4], t) : 0.0;
  };
  StereoAudio sound = Sound(8, wave, wave);
  std::vector<BeatBounds> segments(4);
  for (int s = 0; s < 4; ++s)
    for (int b = 0; b <= 4; ++b)
      segments[s].push_back(static_cast<size_t>((4 * s + b) * kRate / 2));
  Repetition r = MeasureRepetition(sound, segments, 0.95);
  EXPECT_EQ(r.segments, 4);
  EXPECT_EQ(r.repeating, 2);
  EXPECT_NEAR(r.Share(), 0.5, 1e-9);
  EXPECT_EQ(MeasureRepetition(sound, segments, 0.7).repeating, 4) << "three beats of four alike";
}

XmModule TwoChannels(std::vector<XmCell> rows) {
  XmModule m;
  m.channels = 2;
  m.orders = {0};
  m.patterns.push_back({static_cast<int>(rows.size() / 2), rows});
  XmInstrument in;
  in.name = "tone";
  in.samples.resize(1);
  in.samples[0].frames16.assign(64, 0);
  m.instruments.assign(kInstrumentCount, in);
  return m;
}

TEST(ScoreFigures, ReadBackIsWhatWasWritten) {
  XmModule m =
      TwoChannels({{49, 1, 0x40, 0x0E, 0x93}, {}, {0, 0, 0xD4, 0, 0}, {97, 0, 0, 0x0F, 0x7D}});
  m.orders = {0, 0};
  XmReading r = ReadXm(WriteXm(m));
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.module.orders, m.orders);
  EXPECT_EQ(r.module.channels, 2);
  ASSERT_EQ(r.module.patterns.size(), 1u);
  ASSERT_EQ(r.module.patterns[0].cells.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(PackXmCell(r.module.patterns[0].cells[i]), PackXmCell(m.patterns[0].cells[i])) << i;
  std::vector<uint8_t> cut = WriteXm(m);
  cut.resize(340);  // inside the first pattern's header
  EXPECT_NE(ReadXm(cut).problem, "");
}

TEST(ScoreFigures, EffectKindsFromBothColumns) {
  XmModule m = TwoChannels({
      {49, kLead, 0x50, 0x00, 0x37},
      {0, 0, 0xB4, 0x07, 0x44},  // arpeggio; vibrato, tremolo
      {0, 0, 0xE2, 0x0E, 0x92},
      {49, kLead, 0x20, 0x09, 0x04},  // pan slide, retrigger; echo
      {51, 0, 0xF3, 0x14, 0x04},
      {0, 0, 0x62, 0x0F, 0x7D},  // porta, key-off; slide, tempo
  });
  std::map<std::string, int> use = EffectUse(m);
  for (const char* kind : {"arpeggio", "sample offset", "vibrato", "tremolo", "panning slide",
                           "retrigger", "tone portamento", "volume slide", "echo"})
    EXPECT_EQ(use[kind], 1) << kind;
  EXPECT_EQ(use["set volume"], 2);
  EXPECT_EQ(ExpressiveKinds(use), 9);
}

TEST(ScoreFigures, StrayNotesAreFoundInNotesChordsAndArpeggios) {
  const unsigned aMinor = MinorKey(9), dMinor = MinorKey(2);
  XmModule m = TwoChannels({
      {46, kLead, 0, 0, 0},
      {46, kPadMajor, 0, 0, 0},  // A; A major's C sharp
      {0, 0, 0, 0x00, 0x47},
      {0, 0, 0, 0, 0},  // the lead's A arpeggiated to C sharp
      {47, kKick, 0, 0, 0},
      {42, kBell, 0, 0, 0},  // drums are not pitched; F
  });
  m.patterns.push_back({1, {{47, kLead, 0, 0, 0}, {}}});  // A sharp: in D minor only
  m.orders = {0, 1};
  KeyCheck both = CheckKeys(m, {{0, aMinor}, {1, dMinor}}, InstrumentTones());
  ASSERT_EQ(both.strays.size(), 2u);
  EXPECT_EQ(both.strays[0].channel, 1);
  EXPECT_EQ(both.strays[0].pitchClass, 1);
  EXPECT_EQ(both.strays[1].row, 1);
  EXPECT_EQ(CheckKeys(m, {{0, aMinor}}, InstrumentTones()).strays.size(), 3u);
}

TEST(ScoreFigures, MaskingCountsCloseTonesOfDifferentInstruments) {
  std::vector<XmCell> rows(2 * 12);
  rows[0] = {61, kLead, 0, 0, 0};
  rows[1] = {63, kBell, 0, 0, 0};  // a tone above: masking until the bell lets go
  rows[2 * 5 + 1] = {kXmKeyOff, 0, 0, 0, 0};
  rows[2 * 7 + 1] = {68, kBell, 0, 0, 0};  // a fourth above: clear
  Masking mask = LongestMasking(TwoChannels(rows), InstrumentTones());
  EXPECT_EQ(mask.rows, 5);
  EXPECT_EQ(mask.row, 0);
  rows[1].instrument = kLead;  // the same instrument doubling itself is not masking
  EXPECT_EQ(LongestMasking(TwoChannels(rows), InstrumentTones()).rows, 0);
}

// Sections of 40 and 64 rows: the first holds one whole segment (its last
// 8 rows too few for another), the second two.
TEST(ScoreFigures, HarmonySegmentsStartWithTheirSections) {
  XmModule m = TwoChannels(std::vector<XmCell>(2 * 40));
  m.patterns.push_back({32, std::vector<XmCell>(2 * 32)});
  m.orders = {0, 1, 1};
  std::vector<double> rows;
  for (int row = 0; row < 40 + 64; ++row) rows.push_back(0.1 * row);
  std::vector<std::vector<double>> segments = HarmonySegments(m, rows, {0, 1});
  ASSERT_EQ(segments.size(), 2u) << "the song's last row has no end to time";
  ASSERT_EQ(segments[0].size(), 9u);
  EXPECT_NEAR(segments[0][1], 0.4, 1e-9);
  EXPECT_NEAR(segments[0][8], 3.2, 1e-9);
  EXPECT_NEAR(segments[1][0], 4.0, 1e-9) << "the second section's first row";
  rows.push_back(0.1 * rows.size());
  EXPECT_EQ(HarmonySegments(m, rows, {0, 1}).size(), 3u);
  EXPECT_EQ(HarmonySegments(m, rows, {0}).size(), 3u) << "104 rows as one section";
}

// The hook's head is a rise of a fourth and a minor third, then a semitone
// down, in 2, 2 and 3 rows. Channel 0 plays it at order 0 row 0, again a
// tone lower across the bar line from row 12, then once with the wrong
// rhythm and once with its third note slid into (no onset); channel 1
// plays it once.
TEST(ScoreFigures, TheMotifIsFoundInAnyKeyAndOnlyWithItsRhythm) {
  std::vector<XmCell> first(2 * 16), second(2 * 20);
  auto note = [](std::vector<XmCell>& rows, int row, int ch, int n) {
    rows[2 * row + ch] = {static_cast<uint8_t>(n), kLead, 0, 0, 0};
  };
  for (auto [row, n] : {std::pair{0, 65}, {2, 70}, {4, 73}, {7, 72}, {12, 63}, {14, 68}})
    note(first, row, 0, n);
  for (auto [row, n] : {std::pair{0, 71},
                        {3, 70},
                        {5, 60},
                        {6, 65},
                        {8, 68},
                        {11, 67},
                        {12, 56},
                        {14, 61},
                        {16, 64},
                        {19, 63}})
    note(second, row, 0, n);
  second[2 * 16].effect = 0x03, second[2 * 16].param = 0x0C;
  for (auto [row, n] : {std::pair{0, 53}, {2, 58}, {4, 61}, {7, 60}}) note(second, row, 1, n);
  XmModule m = TwoChannels(first);
  m.patterns.push_back({20, second});
  m.orders = {0, 1};
  const Motif head{{5, 3, -1}, {2, 2, 3}};
  std::vector<MotifPlace> lead = FindMotif(m, 0, head);
  ASSERT_EQ(lead.size(), 2u) << "the third statement's first step takes 1 row, not 2";
  EXPECT_EQ(lead[0].order, 0);
  EXPECT_EQ(lead[0].row, 0);
  EXPECT_EQ(lead[1].order, 0);
  EXPECT_EQ(lead[1].row, 12) << "a statement runs on over the bar line";
  std::vector<MotifPlace> other = FindMotif(m, 1, head);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].order, 1);
  m.patterns[1].cells[2 * 16].effect = 0;  // the slide now an attack
  lead = FindMotif(m, 0, head);
  ASSERT_EQ(lead.size(), 3u);
  EXPECT_EQ(lead[2].order, 1);
  EXPECT_EQ(lead[2].row, 12);
}

}  // namespace
