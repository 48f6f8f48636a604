// Measured figures of a rendered stereo soundtrack: how wide, how bright,
// how loud over time and how quiet at its end, and where its notes begin.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct StereoAudio {
  int rate = 44100;
  std::vector<int16_t> samples;  // interleaved left, right
  size_t Frames() const { return samples.size() / 2; }
};

// A 16-bit stereo PCM WAV file; `problem` says why it could not be read.
StereoAudio ReadWav(const std::string& path, std::string* problem);

struct AudioFigures {
  double seconds = 0;
  double correlation = 0;  // Pearson's, of the left and right samples
  double below100Hz = 0;   // fractions of the energy of both channels
  double from1To5kHz = 0;
  int peak = 0;        // largest magnitude
  size_t clipped = 0;  // samples at full scale
  // Levels of every 5 s window, stepped by half a second, in dBFS RMS.
  double quietestWindowDb = 0, quietestWindowAt = 0;  // at: the window's start in seconds
  double loudestWindowDb = 0, loudestWindowAt = 0;
  double lastTenthDb = 0;  // the final 100 ms
};

AudioFigures MeasureAudio(const StereoAudio& audio);

// RMS level in dBFS of frames [from, to) of both channels; -200 for silence.
double LevelDb(const StereoAudio& audio, size_t from, size_t to);

// The level and the width of frames [from, to): Pearson's correlation of the
// left and right samples, 1 when both are silent and 0 when only one is; and
// how much quieter the mono sum (L + R) / 2 is than the stereo RMS, in dB: 0
// for a mono mix, 3 for two unrelated sides, more where the sides cancel.
struct SpanFigures {
  double levelDb = -200;
  double correlation = 1;
  double monoDropDb = 0;
  int peak = 0;  // the largest magnitude of a sample
};
SpanFigures MeasureSpan(const StereoAudio& audio, size_t from, size_t to);

// The share of the energy of both channels of frames [from, to) that lies
// below 100 Hz, as `below100Hz` measures it for the whole soundtrack: the
// weight of the bass and the kick in one stretch.
double ShareBelow100Hz(const StereoAudio& audio, size_t from, size_t to);

// How centred the low end of frames [from, to) is: the L/R correlation of
// the energy below 100 Hz, (M - S) / (M + S) from the power M of the sum and
// S of the difference of the sides there. 1 where the bass and the kick sit
// in the middle, 0 where they are unrelated, below 0 where they cancel in
// mono; 1 for a span with (next to) nothing below 100 Hz.
double LowBandCorrelation(const StereoAudio& audio, size_t from, size_t to);

// How the soundtrack ends: the loudest half second (RMS, in steps of 10 ms)
// within the final 6 s, where a last chord is struck, and when it begins;
// against the RMS level of the 10 s before those 6 s; and the level of the
// final 100 ms.
inline constexpr double kEndingSeconds = 6;
struct EndingFigures {
  double lastChordDb = -200;
  double lastChordAt = 0;  // seconds from the start

  double beforeDb = -200;
  double lastTenthDb = -200;
};
EndingFigures MeasureEnding(const StereoAudio& audio);

// The chroma of frames [from, to) of the mix of both channels: the power of
// 8192-point Hann-windowed spectra (hop 2048) between 110 Hz and 3520 Hz,
// each bin added to the pitch class of its nearest equal-tempered semitone
// (A = 440 Hz; index 0 = C), and the square root of each class's sum.
using Chroma = std::array<double, 12>;
Chroma MeasureChroma(const StereoAudio& audio, size_t from, size_t to);

// The similarity of two harmony segments of equally many beats: the mean,
// over their beats in order, of the cosine of the angle between the two
// beats' chroma vectors (0 where either beat is silent).
double SegmentSimilarity(const std::vector<Chroma>& a, const std::vector<Chroma>& b);

// A harmony segment given by the frames at which its beats begin, and the
// frame at which its last beat ends.
using BeatBounds = std::vector<size_t>;

struct Repetition {
  int segments = 0;
  int repeating = 0;  // segments with another at least `threshold` similar
  double Share() const { return segments ? static_cast<double>(repeating) / segments : 0; }
};
Repetition MeasureRepetition(const StereoAudio& audio, const std::vector<BeatBounds>& segments,
                             double threshold);

// Onsets found in the mix (rises of spectral flux), in seconds.
std::vector<double> FindOnsets(const StereoAudio& audio);

struct GridFit {
  int onsets = 0;
  double lagSeconds = 0;  // the detector's median lag behind the nearest row
  double onGrid = 0;      // fraction within `tolerance` of a row once the lag is taken off
};

// How the onsets sit on the rows that begin at `rowStarts` (seconds, rising).
GridFit FitToGrid(const std::vector<double>& onsets, const std::vector<double>& rowStarts,
                  double tolerance);
