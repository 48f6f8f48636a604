/*
 * Streams samples to a WAV file whose length is unknown until the end. WavOpen writes a header for
 * zero frames, WavAppend adds blocks and counts their frames, and WavClose goes back and writes
 * the header again from that count.
 */
#include "tools/demo-tool/wav_stream.h"

#include <cstring>

namespace {

constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBits = 16;

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// For 44100 frames the data size is 176400 and the RIFF size 176436, which leaves out the first 8
// header bytes. Seeking to the start lets the second call overwrite the header in place.
bool WriteHeader(WavStream* wav) {
  uint32_t dataBytes = wav->frames * kChannels * (kBits / 8);
  uint8_t h[44];
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, kChannels);
  Put32(h + 24, kRate);
  Put32(h + 28, kRate * kChannels * (kBits / 8));
  Put16(h + 32, kChannels * (kBits / 8));
  Put16(h + 34, kBits);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
  return std::fseek(wav->file, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, wav->file) == sizeof h;
}

}  // namespace

bool WavOpen(WavStream* wav, const std::string& path) {
  wav->file = std::fopen(path.c_str(), "wb");
  wav->frames = 0;
  return wav->file && WriteHeader(wav);
}

bool WavAppend(WavStream* wav, const int16_t* frames, int count) {
  uint8_t bytes[4096 * 4];
  // Counted in frames, not samples: 5000 go out as 4096 and 904.
  while (count > 0) {
    int n = count < 4096 ? count : 4096;
    for (int i = 0; i < n * 2; ++i) Put16(bytes + 2 * i, static_cast<uint16_t>(frames[i]));
    if (std::fwrite(bytes, 4, static_cast<size_t>(n), wav->file) != static_cast<size_t>(n)) return false;
    wav->frames += static_cast<uint32_t>(n);
    frames += n * 2;
    count -= n;
  }
  return true;
}

bool WavClose(WavStream* wav) {
  if (!wav->file) return true;
  bool ok = WriteHeader(wav);
  // fclose stands first in the condition, so the file is closed even when the header failed.
  ok = std::fclose(wav->file) == 0 && ok;
  wav->file = nullptr;
  return ok;
}
