// A 16-bit stereo WAV file at 44100 Hz written as the music arrives; the
// header's sizes are filled in when it is closed, so a file cut short by an
// interruption still plays up to its last whole frame once closed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct WavStream {
  std::FILE* file = nullptr;
  uint32_t frames = 0;
};

bool WavOpen(WavStream* wav, const std::string& path);
bool WavAppend(WavStream* wav, const int16_t* frames, int count);
bool WavClose(WavStream* wav);
