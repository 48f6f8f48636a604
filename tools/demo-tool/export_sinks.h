// Where an export's frames and music go: a YUV4MPEG2 stream and a WAV file,
// or an ffmpeg process that encodes both into one file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tools/demo-tool/video_frames.h"

class ExportSink {
 public:
  virtual ~ExportSink() = default;
  virtual bool Frame(const uint8_t* screen, const uint8_t* dac) = 0;
  virtual bool Audio(const int16_t* frames, int count) = 0;
  // Completes the files. `interrupted` when the run was cut short; returns
  // what became of them, for the user.
  virtual std::string Finish(bool interrupted, uint32_t framesWritten) = 0;
};

// OUT.y4m and OUT.wav beside it; null with a message when they cannot be created.
std::unique_ptr<ExportSink> OpenY4mSink(const std::string& path, const FrameShape& shape);
// OUT.mp4, OUT.mkv or OUT.webm through ffmpeg; null with a message when
// ffmpeg is missing or cannot be started.
std::unique_ptr<ExportSink> OpenFfmpegSink(const std::string& path, const FrameShape& shape);
