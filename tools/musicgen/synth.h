// Sound synthesis for the instruments: noise, filters, decaying partials and
// loopable tones. Everything is computed in double precision from fixed
// seeds, so the same code always yields the same samples.
#pragma once
#include <cstdint>
#include <vector>

// Playback rate of a sample at C-4 with this relative note (8363 Hz at 0).
double SampleRateAt(int relativeNote);

// Frames of a loop that holds `cycles` periods of the fundamental when the
// sample, played at note n with this relative note, sounds at note n's pitch.
int LoopFramesFor(int cycles, int relativeNote);

struct Rng {
  uint32_t state = 0x12345678;
};
double NextNoise(Rng& rng);  // uniform in [-1, 1)

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
Biquad MakeLowPass(double cutoff, double q, double rate);
Biquad MakeHighPass(double cutoff, double q, double rate);
Biquad MakeBandPass(double centre, double q, double rate);
double RunBiquad(Biquad& f, double x);

// One sine partial of a looped tone: `cycles` whole periods per loop, its
// amplitude moving from attackAmp at frame 0 to sustainAmp at the loop start
// along a half cosine, then held. `phase` is in loop frames. A swell of
// `swellDepth` rises and falls `swellCycles` times per loop, so the loop
// still joins: the tone moves without a seam.
struct Partial {
  int cycles = 1;
  double attackAmp = 0;
  double sustainAmp = 0;
  int phase = 0;
  int swellCycles = 0;
  double swellDepth = 0;
  int swellPhase = 0;  // in loop frames
};

// A tone of attackFrames + loopFrames frames whose last loopFrames repeat
// without a seam: every partial completes whole periods inside the loop.
struct LoopedTone {
  int loopFrames = 0;
  int attackFrames = 0;
  std::vector<Partial> partials;
};
std::vector<double> RenderLoopedTone(const LoopedTone& tone);

// Adds the harmonics 1..count of `cycles` (a band-limited sawtooth with
// 1/h amplitudes) rolled off above `attackCut` and `sustainCut` harmonics.
void AddSawPartials(LoopedTone& tone, int cycles, double gain, double attackCut, double sustainCut,
                    Rng& rng);

// Scales to the given peak (1 = full scale) and rounds to 16-bit values.
std::vector<int16_t> ToPcm16(const std::vector<double>& wave, double peak);
// Normalises to a peak of 1, then bends the wave through tanh(drive x):
// the tail and the body come up against the first transient.
void Saturate(std::vector<double>& wave, double drive);
// Fades the first `frames` frames in from silence.
void FadeIn(std::vector<double>& wave, int frames);
// Fades the last `frames` frames linearly to silence.
void FadeOut(std::vector<double>& wave, int frames);
