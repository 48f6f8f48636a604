// Rendering modules with libxmp for the tests: 44100 Hz stereo, one chunk of
// 630 frames per refresh of the show.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/musicgen/song.h"

inline constexpr int kRate = 44100;

struct Rendering {
  int loadResult = 0;
  bool ended = false;              // the song reached its end before the cap
  std::vector<double> meanSquare;  // per refresh, both channels, full scale = 1
  std::vector<int> order;          // the order playing at the end of each refresh
  std::vector<int> bpm;            // the tempo then
  std::vector<int16_t> samples;    // interleaved stereo, when kept
  int peak = 0;                    // largest absolute sample value
};

Rendering RenderModule(const std::vector<uint8_t>& bytes, int maxRefreshes, bool keepSamples);
