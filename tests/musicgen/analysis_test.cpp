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

}  // namespace
