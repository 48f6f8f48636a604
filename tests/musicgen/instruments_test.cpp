// The synthesised instruments: in tune when libxmp plays them, with loops
// that join smoothly and one-shot sounds that end in silence.
#include "tools/musicgen/instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/musicgen/render.h"
#include "tools/musicgen/audio_figures.h"
#include "tools/musicgen/xm_writer.h"

namespace {

const std::vector<XmInstrument>& Instruments() {
  static const std::vector<XmInstrument> set = BuildInstruments();
  return set;
}

// One note of one instrument, held, rendered from its start.
Rendering RenderNote(int instrument, int note) {
  XmModule m;
  m.channels = 2;
  m.orders = {0};
  m.patterns.push_back({32, std::vector<XmCell>(64)});
  m.patterns[0].cells[0] = {static_cast<uint8_t>(note), static_cast<uint8_t>(instrument), 0x50, 0,
                            0};
  m.instruments = Instruments();
  return RenderModule(WriteXm(m), 100, true);
}

std::vector<double> PlayNote(int instrument, int note) {
  Rendering r = RenderNote(instrument, note);
  std::vector<double> left;
  for (size_t i = 0; i < r.samples.size(); i += 2) left.push_back(r.samples[i] / 32768.0);
  return left;
}

// Power at one frequency over frames [from, to), Hann-windowed.
double PowerAt(const std::vector<double>& wave, double frequency, int from, int to) {
  double re = 0, im = 0;
  for (int i = from; i < to; ++i) {
    double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i - from) / (to - from));
    double phase = 2 * std::numbers::pi * frequency * i / kRate;
    re += w * wave[i] * std::cos(phase);
    im += w * wave[i] * std::sin(phase);
  }
  return re * re + im * im;
}

double Semitones(double frequency, double semitones) {
  return frequency * std::exp2(semitones / 12.0);
}

struct Tuning {
  int instrument;
  int note;  // XM note, 49 = C-4
  double frequency;
};

class InstrumentTuning : public ::testing::TestWithParam<Tuning> {};

TEST_P(InstrumentTuning, SoundsAtItsNote) {
  const Tuning t = GetParam();
  std::vector<double> wave = PlayNote(t.instrument, t.note);
  const int from = kRate * 3 / 10, to = kRate * 13 / 10;
  ASSERT_GE(static_cast<int>(wave.size()), to);
  double at = PowerAt(wave, t.frequency, from, to);
  for (double off : {-1.0, -0.5, 0.5, 1.0}) {
    // A second resolves half a semitone only above about 100 Hz.
    if (std::fabs(off) < 1 && t.frequency < 100) continue;
    EXPECT_GT(at, 4 * PowerAt(wave, Semitones(t.frequency, off), from, to))
        << off << " semitones off";
  }
}

INSTANTIATE_TEST_SUITE_P(PitchedInstruments, InstrumentTuning,
                         ::testing::Values(Tuning{kBass, 22, 55.0}, Tuning{kBass, 34, 110.0},
                                           Tuning{kPadMinor, 46, 220.0},
                                           Tuning{kPadMajor, 41, 164.814}, Tuning{kLead, 58, 440.0},
                                           Tuning{kLead, 73, 1046.502}, Tuning{kPluck, 58, 440.0},
                                           Tuning{kBell, 66, 698.456}, Tuning{kChip, 58, 440.0},
                                           Tuning{kPadMajor7, 42, 174.614}));

StereoAudio AudioOf(const Rendering& r) {
  StereoAudio a;
  a.samples = r.samples;
  return a;
}

// The low end's weight: a bass note on the roots the lines play (E-1 to
// D#2) has most of its energy below 100 Hz, its fundamental as strong as
// the harmonics above it.
TEST(LowEnd, TheBassSpeaksBelow100Hz) {
  for (int note : {17, 22, 28}) {
    EXPECT_GE(ShareBelow100Hz(AudioOf(RenderNote(kBass, note)), 0, kRate / 2), 0.65)
        << "note " << note;
  }
}

// The kick's body rings on after its click: a fifth of a second in, it is
// still within 12 dB of its first 50 ms, and nearly all of it is low.
TEST(LowEnd, TheKickHasABodyThatRings) {
  StereoAudio kick = AudioOf(RenderNote(kKick, kDrumNote));
  const size_t ms = kRate / 1000;
  const double strike = LevelDb(kick, 0, 50 * ms), body = LevelDb(kick, 150 * ms, 250 * ms);
  EXPECT_GE(body, strike - 12) << "strike " << strike << " dBFS";
  EXPECT_GE(ShareBelow100Hz(kick, 0, kRate / 2), 0.9);
}

// The chord samples sound their third as a tenth, an octave above; the
// major seventh chord has its seventh and no octave.
TEST(PadChords, IntervalsFollowTheChordsQuality) {
  const int from = kRate * 3 / 10, to = kRate * 8 / 10;
  auto power = [&](const std::vector<double>& wave, double semitones) {
    return PowerAt(wave, Semitones(220.0, semitones), from, to);
  };
  std::vector<double> minor = PlayNote(kPadMinor, 46), major = PlayNote(kPadMajor, 46),
                      seventh = PlayNote(kPadMajor7, 46);
  EXPECT_GT(power(minor, 15), 4 * power(minor, 16));
  EXPECT_GT(power(major, 16), 4 * power(major, 15));
  EXPECT_GT(power(seventh, 16), 4 * power(seventh, 15));
  EXPECT_GT(power(seventh, 11), 4 * power(seventh, 10));
}

// At a forward loop's seam the wave bends no more sharply than anywhere
// inside the loop: the second difference across the join stays within the
// loop's own largest one.
TEST(InstrumentSamples, ForwardLoopsJoinSmoothly) {
  int loops = 0;
  for (const XmInstrument& in : Instruments()) {
    for (const XmSample& s : in.samples) {
      if (s.loop != XmLoop::kForward) continue;
      ++loops;
      const std::vector<int16_t>& f = s.frames16;
      const int start = static_cast<int>(s.loopStart), end = start + static_cast<int>(s.loopLength);
      auto at = [&](int i) {
        return static_cast<int>(f[start + (i - start + s.loopLength) % s.loopLength]);
      };
      int inside = 0;
      for (int i = start + 1; i < end - 1; ++i)
        inside = std::max(inside, std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
      int seam = std::max(std::abs(at(start) - 2 * at(end - 1) + at(end - 2)),
                          std::abs(at(start + 1) - 2 * at(start) + at(end - 1)));
      EXPECT_LE(seam, inside + 2) << in.name;
      EXPECT_GT(inside, 0) << in.name;
    }
  }
  EXPECT_GE(loops, 5);
}

// A sample must start near zero unless its envelope fades it in, and a
// sample without a loop must end near zero, or the note clicks.
TEST(InstrumentSamples, AreSixteenBitAndStartAndEndWithoutAStep) {
  ASSERT_EQ(static_cast<int>(Instruments().size()), kInstrumentCount);
  for (const XmInstrument& in : Instruments()) {
    ASSERT_EQ(in.samples.size(), 1u) << in.name;
    const XmSample& s = in.samples[0];
    EXPECT_TRUE(s.sixteenBit) << in.name;
    ASSERT_FALSE(s.frames16.empty()) << in.name;
    const XmEnvelope& e = in.volumeEnvelope;
    if (e.points.empty() || e.points[0].value > 0) {
      EXPECT_LT(std::abs(s.frames16.front()), 256) << in.name << " starts with a step";
    }
    if (s.loop == XmLoop::kNone) {
      EXPECT_LT(std::abs(s.frames16.back()), 64) << in.name << " ends with a step";
    }
  }
}

}  // namespace
