#include "tools/musicgen/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/musicgen/synth.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kDrumRelativeNote = 29;  // about 44.3 kHz at C-4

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

// Attack to full level, held at the sustain point, then a short release so a
// key-off a few ticks before the next note leaves no step in the output.
XmEnvelope SustainEnvelope(uint16_t attack, uint16_t release) {
  return {{{0, 0}, {attack, 64}, {static_cast<uint16_t>(attack + release), 0}}, 1, -1, -1};
}

std::vector<double> Silence(double seconds, double rate) {
  return std::vector<double>(static_cast<size_t>(seconds * rate), 0.0);
}

XmInstrument Kick() {
  const double rate = SampleRateAt(kDrumRelativeNote);
  std::vector<double> w = Silence(0.42, rate);
  Rng rng{0x1F2E3D4C};
  Biquad click = MakeLowPass(3000, 0.7, rate);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = i / rate;
    phase += kTwoPi * (50 + 120 * std::exp(-t / 0.03)) / rate;
    double body = std::sin(phase) * std::exp(-t / 0.13);
    double tick = RunBiquad(click, NextNoise(rng)) * std::exp(-t / 0.003);
    w[i] = std::tanh(1.6 * body + 0.5 * tick) * std::min(1.0, t / 0.0015);
  }
  FadeOut(w, static_cast<int>(0.03 * rate));
  return MakeInstrument("kick", MakeSample("kick", ToPcm16(w, 0.97), kDrumRelativeNote, 128));
}

XmInstrument Snare() {
  const double rate = SampleRateAt(kDrumRelativeNote);
  std::vector<double> w = Silence(0.32, rate);
  Rng rng{0x5EED5EED};
  Biquad high = MakeHighPass(1500, 0.7, rate), low = MakeLowPass(7000, 0.7, rate);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = i / rate;
    double body =
        (std::sin(kTwoPi * 185 * t) + 0.5 * std::sin(kTwoPi * 330 * t)) * std::exp(-t / 0.045);
    double noise = RunBiquad(low, RunBiquad(high, NextNoise(rng))) * std::exp(-t / 0.11);
    w[i] = (0.7 * body + 1.0 * noise) * std::min(1.0, t / 0.001);
  }
  Saturate(w, 3.0);
  FadeOut(w, static_cast<int>(0.03 * rate));
  return MakeInstrument("snare", MakeSample("snare", ToPcm16(w, 0.95), kDrumRelativeNote, 136));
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
  FadeOut(w, static_cast<int>(0.02 * seconds * rate));
  return w;
}

XmInstrument ClosedHat() {
  return MakeInstrument("closed hat",
                        MakeSample("closed hat", ToPcm16(Metal(0.12, 0.03, 7000, 0x0BADF00D), 0.9),
                                   kDrumRelativeNote, 160));
}

XmInstrument OpenHat() {
  return MakeInstrument("open hat",
                        MakeSample("open hat", ToPcm16(Metal(0.55, 0.16, 6500, 0xFACEFEED), 0.9),
                                   kDrumRelativeNote, 164));
}

XmInstrument Crash() {
  return MakeInstrument("crash",
                        MakeSample("crash", ToPcm16(Metal(1.9, 0.55, 3500, 0xC0FFEE11), 0.9),
                                   kDrumRelativeNote, 100));
}

// A round saw bass, brighter in its first tenth of a second.
XmInstrument Bass() {
  constexpr int kRel = 26, kCycles = 16;
  LoopedTone tone{LoopFramesFor(kCycles, kRel), LoopFramesFor(kCycles, kRel) / 2, {}};
  Rng rng{0xBA55BA55};
  AddSawPartials(tone, kCycles, 1.0, 10.0, 4.5, rng);
  tone.partials.push_back({kCycles, 0.3, 0.3, 0});  // sub weight under the saw
  XmSample s = Looped(MakeSample("bass", ToPcm16(RenderLoopedTone(tone), 0.9), kRel, 128),
                      tone.attackFrames, XmLoop::kForward);
  XmInstrument in = MakeInstrument("bass", std::move(s));
  in.volumeEnvelope = SustainEnvelope(1, 2);
  in.fadeout = 0x400;
  return in;
}

// One sample holds a whole triad with the root doubled an octave up, each
// tone three slightly detuned saws; the played note names the chord's root.
XmInstrument Pad(const char* name, int third) {
  constexpr int kRel = 12, kRoot = 240;
  LoopedTone tone{LoopFramesFor(kRoot, kRel), 0, {}};
  Rng rng{third == 3 ? 0x9A9A0003u : 0x9A9A0004u};
  const int tones[4] = {0, third, 7, 12};
  for (int semis : tones) {
    int cycles = static_cast<int>(std::lround(kRoot * std::exp2(semis / 12.0)));
    for (int detune = -1; detune <= 1; ++detune)
      AddSawPartials(tone, cycles + detune, 1.0, 6.0, 6.0, rng);
  }
  XmSample s = Looped(MakeSample(name, ToPcm16(RenderLoopedTone(tone), 0.9), kRel, 128), 0,
                      XmLoop::kForward);
  XmInstrument in = MakeInstrument(name, std::move(s));
  in.volumeEnvelope = SustainEnvelope(12, 6);
  in.fadeout = 0x200;
  return in;
}

// Two saws a few cents apart with a square an octave below; a delayed
// vibrato sets in on held notes.
XmInstrument Lead() {
  constexpr int kRel = 3, kCycles = 128;
  LoopedTone tone{LoopFramesFor(kCycles, kRel), LoopFramesFor(kCycles, kRel) / 4, {}};
  Rng rng{0x1EAD1EAD};
  AddSawPartials(tone, kCycles, 1.0, 18.0, 10.0, rng);
  AddSawPartials(tone, kCycles + 1, 0.8, 18.0, 10.0, rng);
  for (int h = 1; h * kCycles / 2 < tone.loopFrames * 9 / 20; h += 2)
    tone.partials.push_back({h * kCycles / 2, 0.35 / h, 0.3 / h, 0});
  XmSample s = Looped(MakeSample("lead", ToPcm16(RenderLoopedTone(tone), 0.9), kRel, 144),
                      tone.attackFrames, XmLoop::kForward);
  XmInstrument in = MakeInstrument("lead", std::move(s));
  in.volumeEnvelope = SustainEnvelope(2, 3);
  in.fadeout = 0x300;
  in.vibratoSweep = 40;
  in.vibratoDepth = 6;
  in.vibratoRate = 10;
  return in;
}

// A plucked string: many harmonics that die away into a soft near-sine
// tail, which loops while the envelope finishes the decay.
XmInstrument Pluck() {
  constexpr int kRel = 1, kCycles = 64;
  const int loop = LoopFramesFor(kCycles, kRel);
  LoopedTone tone{loop, 2 * loop, {}};
  Rng rng{0x91AC0091};
  for (int h = 1; h * kCycles < loop * 9 / 20; ++h)
    tone.partials.push_back({h * kCycles, 1.0 / std::pow(h, 0.9),
                             h == 1 ? 0.5 : (h == 2 ? 0.1 : 0.0),
                             static_cast<int>((NextNoise(rng) + 1) * 0.5 * loop)});
  std::vector<double> wave = RenderLoopedTone(tone);
  FadeIn(wave, 24);  // the envelope opens at full level
  XmSample s = Looped(MakeSample("pluck", ToPcm16(wave, 0.9), kRel, 96), tone.attackFrames,
                      XmLoop::kForward);
  XmInstrument in = MakeInstrument("pluck", std::move(s));
  in.volumeEnvelope = {{{0, 64}, {3, 44}, {12, 22}, {40, 8}, {90, 0}}, -1, -1, -1};
  in.fadeout = 0x800;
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
  XmSample s = Looped(MakeSample("riser", ToPcm16(w, 0.9), kRel, 128), static_cast<int>(0.1 * rate),
                      XmLoop::kPingPong);
  XmInstrument in = MakeInstrument("riser", std::move(s));
  in.volumeEnvelope = SustainEnvelope(4, 4);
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
  set.push_back(Pad("pad minor", 3));
  set.push_back(Pad("pad major", 4));
  set.push_back(Lead());
  set.push_back(Pluck());
  set.push_back(Riser());
  return set;
}

std::vector<std::vector<int>> InstrumentTones() {
  std::vector<std::vector<int>> tones(kInstrumentCount + 1);
  for (int in : {kBass, kLead, kPluck}) tones[in] = {0};
  tones[kPadMinor] = {0, 3, 7, 12};
  tones[kPadMajor] = {0, 4, 7, 12};
  return tones;
}
