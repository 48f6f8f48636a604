#include "tools/musicgen/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/musicgen/synth.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kDrumRelativeNote = 29;  // about 44.3 kHz at C-4
constexpr uint8_t kPadLeft = 0;        // the pads' side, fully; their doubles sit opposite

// Chord samples: semitones above the root that each one sounds.
const int kMinorVoicing[] = {0, 7, 12, 15};
const int kMajorVoicing[] = {0, 7, 12, 16};
const int kMajor7Voicing[] = {0, 7, 11, 16};

XmSample MakeSample(const char* name, std::vector<int16_t> pcm, int relativeNote, uint8_t panning) {
  XmSample s;
  s.name = name;
  s.frames16 = std::move(pcm);
  s.relativeNote = static_cast<int8_t>(relativeNote);
  s.panning = panning;
  return s;
}

XmInstrument MakeInstrument(const char* name, XmSample sample) {
  XmInstrument in;
  in.name = name;
  in.samples.push_back(std::move(sample));
  return in;
}

XmSample Looped(XmSample s, int loopStart, XmLoop loop) {
  s.loop = loop;
  s.loopStart = static_cast<uint32_t>(loopStart);
  s.loopLength = static_cast<uint32_t>(s.frames16.size()) - s.loopStart;
  return s;
}

XmInstrument LoopedInstrument(const char* name, const LoopedTone& tone, int rel, uint8_t pan,
                              double peak = 0.9) {
  std::vector<double> wave = RenderLoopedTone(tone);
  FadeIn(wave, 16);
  return MakeInstrument(name, Looped(MakeSample(name, ToPcm16(wave, peak), rel, pan),
                                     tone.attackFrames, XmLoop::kForward));
}

// Attack to full level, a fall to the sustain level, held there, then a
// release that ends before the next note when the key goes off a few ticks
// early.
XmEnvelope Adsr(uint16_t attack, uint16_t decay, uint16_t sustain, uint16_t release) {
  return {{{0, 0},
           {attack, 64},
           {static_cast<uint16_t>(attack + decay), sustain},
           {static_cast<uint16_t>(attack + decay + release), 0}},
          2,
          -1,
          -1};
}

std::vector<double> Silence(double seconds, double rate) {
  return std::vector<double>(static_cast<size_t>(seconds * rate), 0.0);
}

// A sine falling onto 50 Hz and ringing there for a fifth of a second, with
// a click of filtered noise on top; bent lightly, so that its harmonics
// carry it on small speakers while the weight stays in the fundamental.
XmInstrument Kick() {
  const double rate = SampleRateAt(kDrumRelativeNote);
  std::vector<double> w = Silence(0.5, rate);
  Rng rng{0x1F2E3D4C};
  Biquad click = MakeBandPass(3200, 0.8, rate);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = i / rate;
    phase += kTwoPi * (50 + 130 * std::exp(-t / 0.03)) / rate;
    double body = std::sin(phase) * std::exp(-t / 0.16);
    double tick = RunBiquad(click, NextNoise(rng)) * std::exp(-t / 0.004);
    w[i] = std::tanh(1.4 * body + 1.6 * tick) * std::min(1.0, t / 0.001);
  }
  FadeOut(w, static_cast<int>(0.08 * rate));
  return MakeInstrument("kick", MakeSample("kick", ToPcm16(w, 0.9), kDrumRelativeNote, 128));
}

// A tuned body under a bright band of noise with a sharp crack.
XmInstrument Snare() {
  const double rate = SampleRateAt(kDrumRelativeNote);
  std::vector<double> w = Silence(0.36, rate);
  Rng rng{0x5EED5EED};
  Biquad high = MakeHighPass(1100, 0.7, rate), low = MakeLowPass(9000, 0.7, rate);
  Biquad snap = MakeBandPass(4200, 1.2, rate);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = i / rate, n = NextNoise(rng);
    double body =
        (std::sin(kTwoPi * 190 * t) + 0.6 * std::sin(kTwoPi * 340 * t)) * std::exp(-t / 0.05);
    double noise = RunBiquad(low, RunBiquad(high, n)) * std::exp(-t / 0.12);
    double crack = RunBiquad(snap, n) * std::exp(-t / 0.008);
    w[i] = (0.6 * body + 1.0 * noise + 2.2 * crack) * std::min(1.0, t / 0.0008);
  }
  Saturate(w, 2.5);
  FadeOut(w, static_cast<int>(0.04 * rate));
  return MakeInstrument("snare", MakeSample("snare", ToPcm16(w, 0.85), kDrumRelativeNote, 96));
}

// Six detuned square waves and noise through a high band: a metallic shimmer
// whose decay makes the closed hat, the open hat and the crash.
std::vector<double> Metal(double seconds, double decay, double highPass, uint32_t seed) {
  static const double kRatios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  const double rate = SampleRateAt(kDrumRelativeNote);
  std::vector<double> w = Silence(seconds, rate);
  Rng rng{seed};
  Biquad band = MakeHighPass(highPass, 0.7, rate), air = MakeLowPass(15000, 0.7, rate);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = i / rate, metal = 0;
    for (double f : kRatios) metal += std::sin(kTwoPi * 1.7 * f * t) > 0 ? 0.25 : -0.25;
    double x = RunBiquad(band, 0.5 * metal + NextNoise(rng));
    w[i] = RunBiquad(air, x) * std::exp(-t / decay) * std::min(1.0, t / 0.0008);
  }
  Saturate(w, 2.5);
  FadeOut(w, static_cast<int>(0.05 * seconds * rate));
  return w;
}

XmInstrument ClosedHat() {
  return MakeInstrument("closed hat",
                        MakeSample("closed hat", ToPcm16(Metal(0.12, 0.028, 4500, 0x0BADF00D), 0.9),
                                   kDrumRelativeNote, 232));
}

XmInstrument OpenHat() {
  return MakeInstrument("open hat",
                        MakeSample("open hat", ToPcm16(Metal(0.5, 0.14, 5500, 0xFACEFEED), 0.9),
                                   kDrumRelativeNote, 28));
}

XmInstrument Crash() {
  return MakeInstrument(
      "crash",
      MakeSample("crash", ToPcm16(Metal(2.2, 0.7, 3000, 0xC0FFEE11), 0.9), kDrumRelativeNote, 40));
}

// A tom: a sine falling onto its pitch with a thud of noise; the song plays
// it at several notes for fills.
XmInstrument Tom() {
  const double rate = SampleRateAt(kDrumRelativeNote);
  std::vector<double> w = Silence(0.45, rate);
  Rng rng{0x70707070};
  Biquad thud = MakeBandPass(900, 0.9, rate);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = i / rate;
    phase += kTwoPi * 130 * (1 + 0.6 * std::exp(-t / 0.03)) / rate;
    double body = std::sin(phase) * std::exp(-t / 0.16);
    w[i] = std::tanh(1.8 * body + 0.8 * RunBiquad(thud, NextNoise(rng)) * std::exp(-t / 0.02)) *
           std::min(1.0, t / 0.001);
  }
  FadeOut(w, static_cast<int>(0.05 * rate));
  return MakeInstrument("tom", MakeSample("tom", ToPcm16(w, 0.95), kDrumRelativeNote, 128));
}

// A sine sub under a softer saw and a square an octave up: the sub gives
// the line its weight, the upper harmonics let it be heard where the
// fundamental is not; brighter as it starts.
XmInstrument Bass() {
  constexpr int kRel = 26, kCycles = 16;
  LoopedTone tone{LoopFramesFor(kCycles, kRel), LoopFramesFor(kCycles, kRel) / 3, {}};
  Rng rng{0xBA55BA55};
  AddSawPartials(tone, kCycles, 0.6, 16.0, 7.0, rng);
  for (int h = 1; 2 * h * kCycles < tone.loopFrames * 9 / 20; h += 2)
    tone.partials.push_back(
        {2 * h * kCycles, 0.4 / h / (1 + h * h / 36.0), 0.2 / h / (1 + h * h / 16.0), 0});
  tone.partials.push_back({kCycles, 0.7, 0.9, 0});
  XmInstrument in = LoopedInstrument("bass", tone, kRel, 128, 0.72);
  in.volumeEnvelope = Adsr(1, 12, 50, 3);
  in.fadeout = 0x400;
  return in;
}

// One sample holds a whole chord, each tone three detuned saws whose upper
// harmonics swell and ebb at their own phases, so the chord keeps moving.
// The song doubles every pad on the other side with a sample from another
// seed, so the two sides share the harmony but not the waveform.
XmInstrument Pad(const char* name, const int (&voicing)[4], uint32_t seed, uint8_t pan) {
  constexpr int kRel = 12, kRoot = 480;
  LoopedTone tone{LoopFramesFor(kRoot, kRel), 0, {}};
  Rng rng{seed};
  for (int semis : voicing) {
    int cycles = static_cast<int>(std::lround(kRoot * std::exp2(semis / 12.0)));
    for (int detune : {-2, 0, 2}) {
      size_t first = tone.partials.size();
      AddSawPartials(tone, cycles + detune, detune == 0 ? 1.0 : 0.7, 14.0, 14.0, rng);
      for (size_t i = first; i < tone.partials.size(); ++i) {
        Partial& p = tone.partials[i];
        int h = static_cast<int>(i - first) + 1;
        if (h < 3) {
          // Thinner at the bottom, where the bass already speaks.
          p.attackAmp *= 0.5 * h, p.sustainAmp *= 0.5 * h;
          continue;
        }
        p.swellCycles = 1 + (h % 2);
        p.swellDepth = std::min(0.8, 0.15 * h);
        p.swellPhase = static_cast<int>((NextNoise(rng) + 1) * 0.5 * tone.loopFrames);
      }
    }
  }
  // At full scale: the two sides of the pad carry the width of the mix.
  XmInstrument in = LoopedInstrument(name, tone, kRel, pan, 1.0);
  in.volumeEnvelope = Adsr(10, 20, 60, 6);
  in.fadeout = 0x180;
  return in;
}

// Five saws a few cents apart (a chorus in one sample) over a square an
// octave down; the attack opens brighter than the held tone.
XmInstrument Lead() {
  constexpr int kRel = 12, kCycles = 256;
  LoopedTone tone{LoopFramesFor(kCycles, kRel), LoopFramesFor(kCycles, kRel) / 6, {}};
  Rng rng{0x1EAD1EAD};
  const int detunes[5] = {0, -1, 1, -3, 3};
  const double gains[5] = {1.0, 0.75, 0.75, 0.45, 0.45};
  for (int i = 0; i < 5; ++i) AddSawPartials(tone, kCycles + detunes[i], gains[i], 36.0, 30.0, rng);
  for (int h = 1; h * kCycles / 2 < tone.loopFrames * 9 / 20; h += 2)
    tone.partials.push_back({h * kCycles / 2, 0.6 / h, 0.45 / h / (1 + h * h / 100.0), 0});
  XmInstrument in = LoopedInstrument("lead", tone, kRel, kLeadPanning);
  in.volumeEnvelope = Adsr(1, 16, 48, 4);
  // The lead speaks at full level on its first tick: rising over that tick,
  // its bright attack would be heard twice, as it starts and a tick later.
  in.volumeEnvelope.points[0].value = 64;
  in.fadeout = 0x300;
  in.vibratoSweep = 60;
  in.vibratoDepth = 3;
  in.vibratoRate = 12;
  return in;
}

// A plucked string: many harmonics that die away, the highest first, into a
// soft tail that loops while the envelope ends the note.
XmInstrument Pluck(const char* name, uint8_t pan) {
  constexpr int kRel = 12, kCycles = 64;
  const int loop = LoopFramesFor(kCycles, kRel);
  LoopedTone tone{loop, 3 * loop, {}};
  Rng rng{0x91AC0091};
  for (int h = 1; h * kCycles < loop * 9 / 20; ++h)
    tone.partials.push_back({h * kCycles, 1.0 / std::pow(h, 0.75), h <= 3 ? 0.45 / h : 0.1 / h,
                             static_cast<int>((NextNoise(rng) + 1) * 0.5 * loop)});
  XmInstrument in = LoopedInstrument(name, tone, kRel, pan);
  in.volumeEnvelope = {{{0, 64}, {2, 50}, {10, 26}, {36, 10}, {80, 0}}, -1, -1, -1};
  in.fadeout = 0x800;
  return in;
}

// An electric bell: a glassy attack of high partials over a round tone that
// rings out.
XmInstrument Bell() {
  constexpr int kRel = 12, kCycles = 128;
  const int loop = LoopFramesFor(kCycles, kRel);
  LoopedTone tone{loop, loop / 2, {}};
  const double attack[8] = {1.0, 0.55, 0.3, 0.5, 0.15, 0.2, 0.1, 0.25};
  const double sustain[8] = {1.0, 0.25, 0.08, 0.05, 0, 0, 0, 0};
  for (int h = 1; h <= 8; ++h)
    tone.partials.push_back({h * kCycles, attack[h - 1], sustain[h - 1], 0});
  tone.partials.push_back({14 * kCycles, 0.35, 0, 0});
  XmInstrument in = LoopedInstrument("bell", tone, kRel, kBellPanning);
  in.volumeEnvelope = {{{0, 64}, {4, 46}, {30, 30}, {120, 12}, {240, 0}}, -1, -1, -1};
  in.fadeout = 0x200;
  return in;
}

// A pulse wave of a quarter duty cycle, for the arpeggio effect; every note
// travels from left to right.
XmInstrument Chip() {
  constexpr int kRel = 12, kCycles = 32;
  const int loop = LoopFramesFor(kCycles, kRel);
  LoopedTone tone{loop, 0, {}};
  for (int h = 1; h * kCycles < loop * 9 / 20; ++h) {
    double a = std::sin(std::numbers::pi * h * 0.25) / h / (1 + h * h / 400.0);
    if (std::fabs(a) > 1e-6) tone.partials.push_back({h * kCycles, a, a, 0});
  }
  XmInstrument in = LoopedInstrument("chip", tone, kRel, 128, 0.8);
  in.volumeEnvelope = Adsr(1, 10, 36, 3);
  in.fadeout = 0x600;
  in.panningEnvelope = {{{0, 4}, {3, 60}}, -1, -1, -1};  // each note sweeps across
  return in;
}

// Band-passed noise, looped back and forth; the song slides it upwards
// into a section change.
XmInstrument Riser() {
  constexpr int kRel = 12;
  const double rate = SampleRateAt(kRel);
  std::vector<double> w = Silence(0.8, rate);
  Rng rng{0x5157E500};
  Biquad band = MakeBandPass(1800, 1.2, rate);
  for (size_t i = 0; i < w.size(); ++i)
    w[i] = RunBiquad(band, NextNoise(rng)) * std::min(1.0, i / (0.02 * rate));
  Saturate(w, 2.0);
  XmSample s = Looped(MakeSample("riser", ToPcm16(w, 0.9), kRel, 40), static_cast<int>(0.1 * rate),
                      XmLoop::kPingPong);
  XmInstrument in = MakeInstrument("riser", std::move(s));
  in.volumeEnvelope = Adsr(4, 1, 64, 4);
  in.fadeout = 0x400;
  return in;
}

}  // namespace

std::vector<XmInstrument> BuildInstruments() {
  std::vector<XmInstrument> set;
  set.push_back(Kick());
  set.push_back(Snare());
  set.push_back(ClosedHat());
  set.push_back(OpenHat());
  set.push_back(Crash());
  set.push_back(Bass());
  set.push_back(Pad("pad minor", kMinorVoicing, 0x9A9A0003u, kPadLeft));
  set.push_back(Pad("pad major", kMajorVoicing, 0x9A9A0004u, kPadLeft));
  set.push_back(Pad("pad major seventh", kMajor7Voicing, 0x9A9A0007u, kPadLeft));
  set.push_back(Lead());
  set.push_back(Pluck("pluck", 8));
  set.push_back(Bell());
  set.push_back(Chip());
  set.push_back(Riser());
  set.push_back(Tom());
  set.push_back(Pad("pad minor wide", kMinorVoicing, 0x51DE0003u, 255 - kPadLeft));
  set.push_back(Pad("pad major wide", kMajorVoicing, 0x51DE0004u, 255 - kPadLeft));
  set.push_back(Pad("pad major7 wide", kMajor7Voicing, 0x51DE0007u, 255 - kPadLeft));
  set.push_back(Pluck("pluck echo", 248));
  return set;
}

std::vector<std::vector<int>> InstrumentTones() {
  std::vector<std::vector<int>> tones(kInstrumentCount + 1);
  for (int in : {kBass, kLead, kPluck, kBell, kChip, kPluckEcho}) tones[in] = {0};
  for (int in : {kPadMinor, kPadMinorWide})
    tones[in].assign(std::begin(kMinorVoicing), std::end(kMinorVoicing));
  for (int in : {kPadMajor, kPadMajorWide})
    tones[in].assign(std::begin(kMajorVoicing), std::end(kMajorVoicing));
  for (int in : {kPadMajor7, kPadMajor7Wide})
    tones[in].assign(std::begin(kMajor7Voicing), std::end(kMajor7Voicing));
  return tones;
}
