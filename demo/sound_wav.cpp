/*
 * Writes PCM frames to a WAV file whose length is unknown until the end. WavStart writes a header
 * with a data size of zero, WavAppend adds frames and counts their bytes, and WavFinish seeks back
 * to patch the two size fields. The failed flag carries an error from one step to the next, so a
 * recording that went wrong is discarded and not committed.
 */
#include "demo/sound_wav.h"

#include <cstdio>

namespace {

constexpr uint32_t kHeaderBytes = 44;

// WAV numbers are little-endian; storing byte by byte gives that order on any host.
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

bool WriteHeader(std::FILE* file, int rate, int channels, int bits, uint32_t dataBytes) {
  uint8_t h[kHeaderBytes] = {'R', 'I', 'F', 'F', 0,   0,   0,   0,
                             'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // Bytes per frame over all channels: stereo at 16 bits gives 4, which at 44100 Hz makes a byte
  // rate of 176400.
  uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  Put32(h + 4, kHeaderBytes - 8 + dataBytes);
  Put32(h + 16, 16);  // PCM format chunk size
  Put16(h + 20, 1);   // PCM
  Put16(h + 22, static_cast<uint32_t>(channels));
  Put32(h + 24, static_cast<uint32_t>(rate));
  Put32(h + 28, static_cast<uint32_t>(rate) * blockAlign);
  Put16(h + 32, blockAlign);
  Put16(h + 34, static_cast<uint32_t>(bits));
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  Put32(h + 40, dataBytes);
  return std::fwrite(h, 1, kHeaderBytes, file) == kHeaderBytes;
}

}  // namespace

bool WavStart(WavRecording* wav, const char* path, int rate, int channels, int bits) {
  // A recording still open in this record is finished first, before its count and flag are reset.
  WavFinish(wav);
  wav->dataBytes = 0;
  wav->failed =
      !OutputOpen(&wav->output, path) || !WriteHeader(wav->output.file, rate, channels, bits, 0);
  if (wav->failed) OutputDiscard(&wav->output);
  return !wav->failed;
}

bool WavAppend(WavRecording* wav, const void* frames, size_t bytes) {
  if (wav->output.file == nullptr || wav->failed) return false;
  wav->failed = std::fwrite(frames, 1, bytes, wav->output.file) != bytes;
  wav->dataBytes += static_cast<uint32_t>(bytes);
  return !wav->failed;
}

bool WavFinish(WavRecording* wav) {
  std::FILE* file = wav->output.file;
  // With no file open the earlier outcome is reported, so a failed start does not turn into a
  // success here.
  if (file == nullptr) return !wav->failed;
  uint8_t sizes[4];
  bool ok = !wav->failed;
  // The RIFF size leaves out its own first 8 bytes: 1000 data bytes give 1036 at offset 4 and 1000
  // at offset 40.
  Put32(sizes, kHeaderBytes - 8 + wav->dataBytes);
  ok = ok && std::fseek(file, 4, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, file) == 4;
  Put32(sizes, wav->dataBytes);
  ok = ok && std::fseek(file, 40, SEEK_SET) == 0 && std::fwrite(sizes, 1, 4, file) == 4;
  if (ok)
    ok = OutputCommit(&wav->output);
  else
    OutputDiscard(&wav->output);
  wav->failed = !ok;
  return ok;
}
