// Where an export's frames and music go: a YUV4MPEG2 stream and a WAV file,
// or an ffmpeg process that encodes both into one file.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tools/demo-tool/video_frames.h"

// The result of an export whose range held no refresh of the show.
constexpr const char* kNoFrames = "no refresh of the show lies in the range; nothing is written";

class ExportSink {
 public:
  virtual ~ExportSink() = default;
  virtual bool Frame(const uint8_t* screen, const uint8_t* dac) = 0;
  virtual bool Audio(const int16_t* frames, int count) = 0;
  // Completes the files. `interrupted` when the run was cut short. Tells the
  // user in `result` what became of them; false when they could not be
  // completed or hold no frame (kNoFrames), and then none is left behind.
  virtual bool Finish(bool interrupted, uint32_t framesWritten, std::string* result) = 0;
};

// OUT.y4m and OUT.wav beside it, each under a temporary name until finished;
// null with a message when they cannot be created.
std::unique_ptr<ExportSink> OpenY4mSink(const std::string& path, const FrameShape& shape);
// How ffmpeg encodes the video: x264's speed preset (mp4 and mkv) and the
// constant-quality factor (-1: the format's own, 18 for mp4, 16 for mkv, 30
// for webm).
struct VideoCoding {
  std::string preset = "veryfast";
  int crf = -1;
};

// OUT.mp4, OUT.mkv or OUT.webm through ffmpeg, which writes a temporary file
// beside OUT; null with a message when that file cannot be created or ffmpeg
// is missing or cannot be started.
std::unique_ptr<ExportSink> OpenFfmpegSink(const std::string& path, const FrameShape& shape,
                                           const VideoCoding& coding);
