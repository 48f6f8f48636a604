/*
 * Builds sample data from sine partials, noise and filters. A tone is first described as partials,
 * for instance by AddSawPartials, and RenderLoopedTone then sums them into doubles; Saturate and
 * the fades reshape such a buffer in place, and ToPcm16 converts it to 16-bit frames. Random
 * numbers come from the caller's Rng, so the order of draws affects the result.
 */
#include "tools/musicgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kC4Frequency = 261.6255653005986;  // 440 Hz * 2^(-9/12)

// Dividing by a0 lets RunBiquad leave that coefficient out.
Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
  return f;
}

// Returns sin(w) / 2q, the term that sets the filter's width, and passes cos(w) back through
// `cosw`. `cutoff` and `rate` share one unit; `q` and `rate` must not be 0.
double Alpha(double cutoff, double q, double rate, double* cosw) {
  double w = 2 * std::numbers::pi * cutoff / rate;
  *cosw = std::cos(w);
  return std::sin(w) / (2 * q);
}

// Half-cosine weight from 1 at frame 0 to 0 at frame `length`.
double AttackWeight(int frame, int length) {
  if (frame >= length) return 0;
  return 0.5 * (1 + std::cos(std::numbers::pi * frame / length));
}

}  // namespace

double SampleRateAt(int relativeNote) { return 8363.0 * std::exp2(relativeNote / 12.0); }

int LoopFramesFor(int cycles, int relativeNote) {
  // Rounding to whole frames detunes short loops most: at relative note 0 one cycle is 31.97
  // frames and becomes 32, 0.11% off, while 32 cycles are 1022.9 and become 1023, 0.01% off.
  return static_cast<int>(std::lround(cycles * SampleRateAt(relativeNote) / kC4Frequency));
}

double NextNoise(Rng& rng) {
  uint32_t x = rng.state;
  // A xorshift step: a nonzero state never becomes 0, but a state of 0 would stay there and yield
  // -1 forever.
  x ^= x << 13, x ^= x >> 17, x ^= x << 5;
  rng.state = x;
  return x / 2147483648.0 - 1.0;
}

Biquad MakeLowPass(double cutoff, double q, double rate) {
  double c;
  double a = Alpha(cutoff, q, rate, &c);
  return Normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad MakeHighPass(double cutoff, double q, double rate) {
  double c;
  double a = Alpha(cutoff, q, rate, &c);
  return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad MakeBandPass(double centre, double q, double rate) {
  double c;
  double a = Alpha(centre, q, rate, &c);
  return Normalised(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

double RunBiquad(Biquad& f, double x) {
  double y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
  // The older values must shift first, or x2 and y2 would receive the new frame. This history
  // lives in the filter, so a separate signal needs a fresh Biquad.
  f.x2 = f.x1, f.x1 = x, f.y2 = f.y1, f.y1 = y;
  return y;
}

// Phases are whole loop frames, so a table of one loop's sine serves every
// partial exactly and the loop end meets the loop start.
std::vector<double> RenderLoopedTone(const LoopedTone& tone) {
  const int loop = tone.loopFrames;
  std::vector<double> sine(loop);
  for (int i = 0; i < loop; ++i) sine[i] = std::sin(2 * std::numbers::pi * i / loop);
  std::vector<double> weight(tone.attackFrames);
  for (int i = 0; i < tone.attackFrames; ++i) weight[i] = AttackWeight(i, tone.attackFrames);
  std::vector<double> wave(tone.attackFrames + loop, 0.0);
  for (const Partial& p : tone.partials) {
    int64_t index = p.phase % loop;
    const int64_t step = p.cycles % loop;
    int64_t swell = p.swellPhase % loop;
    const int64_t swellStep = p.swellCycles % loop;
    for (size_t i = 0; i < wave.size(); ++i) {
      double w = static_cast<int>(i) < tone.attackFrames ? weight[i] : 0.0;
      double amp = p.sustainAmp + (p.attackAmp - p.sustainAmp) * w;
      // Reading the sine table a quarter loop ahead gives a cosine, so with swellPhase 0 the swell
      // starts at its crest.
      if (p.swellCycles) amp *= 1 + p.swellDepth * sine[(swell + loop / 4) % loop];
      wave[i] += amp * sine[index];
      index += step;
      // Index and step are both below `loop`, so one subtraction is enough to wrap.
      if (index >= loop) index -= loop;
      swell += swellStep;
      if (swell >= loop) swell -= loop;
    }
  }
  return wave;
}

void AddSawPartials(LoopedTone& tone, int cycles, double gain, double attackCut, double sustainCut,
                    Rng& rng) {
  // Stops below 45% of the sample rate, short of the half where harmonics would alias: 1000 loop
  // frames and 100 cycles give harmonics 1 to 4.
  for (int h = 1; h * cycles < tone.loopFrames * 9 / 20; ++h) {
    Partial p;
    p.cycles = h * cycles;
    p.attackAmp = gain / h / (1 + std::pow(h / attackCut, 2));
    p.sustainAmp = gain / h / (1 + std::pow(h / sustainCut, 2));
    p.phase = static_cast<int>((NextNoise(rng) + 1) * 0.5 * tone.loopFrames);
    tone.partials.push_back(p);
  }
}

std::vector<int16_t> ToPcm16(const std::vector<double>& wave, double peak) {
  double top = 0;
  for (double v : wave) top = std::max(top, std::fabs(v));
  // A silent wave gets scale 0 instead of a division by zero.
  double scale = top > 0 ? peak * 32767.0 / top : 0.0;
  std::vector<int16_t> pcm(wave.size());
  for (size_t i = 0; i < wave.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(wave[i] * scale), -32767L, 32767L));
  return pcm;
}

void Saturate(std::vector<double>& wave, double drive) {
  double top = 0;
  for (double v : wave) top = std::max(top, std::fabs(v));
  if (top == 0) return;
  for (double& v : wave) v = std::tanh(drive * v / top);
}

void FadeIn(std::vector<double>& wave, int frames) {
  frames = std::min(frames, static_cast<int>(wave.size()));
  for (int i = 0; i < frames; ++i) wave[i] *= static_cast<double>(i) / frames;
}

void FadeOut(std::vector<double>& wave, int frames) {
  int n = static_cast<int>(wave.size());
  frames = std::min(frames, n);
  for (int i = 0; i < frames; ++i) wave[n - 1 - i] *= static_cast<double>(i) / frames;
}
