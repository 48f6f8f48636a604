// Measured figures of a rendered stereo soundtrack: how wide, how bright,
// how loud over time and how quiet at its end, and where its notes begin.
#pragma once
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
