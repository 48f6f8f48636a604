// The music of a virtual run as a WAV file: a RIFF header whose sizes are
// filled in when the recording ends, then the frames as rendered. The file
// appears under its name only once finished, so a failed recording leaves
// nothing behind.
#pragma once
#include <cstddef>
#include <cstdint>

#include "services/output_file.h"

struct WavRecording {
  OutputFile output;
  uint32_t dataBytes = 0;
  bool failed = false;  // a write went wrong; the file is incomplete
};

// Creates `path` for PCM frames of `channels` x `bits` at `rate`; false when it cannot.
bool WavStart(WavRecording* wav, const char* path, int rate, int channels, int bits);
bool WavAppend(WavRecording* wav, const void* frames, size_t bytes);
// Writes the final sizes and closes the file; false when any write failed.
// Does nothing for a recording that is not open.
bool WavFinish(WavRecording* wav);
