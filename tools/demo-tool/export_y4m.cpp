/*
 * Writes an export as a raw 4:4:4 video stream plus a WAV file and treats the two as a pair.
 * OpenY4mSink opens both files and writes the stream header, so Frame only appends a marker and
 * the converted pixels, and Audio appends samples. A failed video write is kept in failed_ until
 * Finish, which then gives up the music as well.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "demo/sound_wav.h"
#include "platform/screen.h"
#include "services/output_file.h"
#include "tools/demo-tool/export_sinks.h"

namespace {

class Y4mSink : public ExportSink {
 public:
  Y4mSink(OutputFile video, WavRecording wav, std::string wavPath, FrameShape shape)
      : video_(std::move(video)),
        wav_(std::move(wav)),
        wavPath_(std::move(wavPath)),
        shape_(shape) {}

  // A refresh that shows what the one before showed is written again as it
  // was converted.
  bool Frame(const uint8_t* screen, const uint8_t* dac) override {
    // An empty buffer forces the first conversion, even if the screen's version equals the initial
    // 0.
    if (yuv_.empty() || PlatformScreenVersion() != convertedVersion_) {
      convertedVersion_ = PlatformScreenVersion();
      ScreenToYuv444(screen, dac, shape_, &yuv_);
    }
    // Once a write has failed, the short circuit skips the later ones, so nothing follows a torn
    // frame.
    failed_ = failed_ || std::fputs("FRAME\n", video_.file) < 0 ||
              std::fwrite(yuv_.data(), 1, yuv_.size(), video_.file) != yuv_.size();
    return !failed_;
  }

  bool Audio(const int16_t* frames, int count) override {
    // One frame is two 16-bit channels, 4 bytes: 630 frames make 2520 bytes.
    return WavAppend(&wav_, frames, static_cast<size_t>(count) * 4);
  }

  bool Finish(bool interrupted, uint32_t framesWritten, std::string* result) override {
    const std::string videoPath = video_.path;
    if (failed_) wav_.failed = true;  // the music alone is no use
    if (framesWritten == 0 && !failed_) {
      wav_.failed = true;
      WavFinish(&wav_);
      OutputDiscard(&video_);
      *result = kNoFrames;
      return false;
    }
    bool ok = WavFinish(&wav_);
    // The WAV goes first; the video is committed only if that worked, and a failed commit removes
    // the finished WAV, so that neither stays without the other.
    if (ok) {
      ok = OutputCommit(&video_);
      if (!ok) std::remove(wavPath_.c_str());
    } else {
      OutputDiscard(&video_);
    }
    if (!ok) {
      *result = "could not complete " + videoPath + " and " + wavPath_ + " (" +
                std::strerror(errno) + "); neither is left";
      return false;
    }
    std::string what =
        videoPath + " and " + wavPath_ + " hold " + std::to_string(framesWritten) + " frames";
    *result = interrupted ? what + " up to the last whole frame, and play" : what;
    return true;
  }

 private:
  OutputFile video_;
  WavRecording wav_;
  std::string wavPath_;
  FrameShape shape_;
  std::vector<uint8_t> yuv_;
  bool failed_ = false;
  uint64_t convertedVersion_ = 0;
};

}  // namespace

std::unique_ptr<ExportSink> OpenY4mSink(const std::string& path, const FrameShape& shape) {
  // Swaps the last four characters, so the path must end in an extension of that length: show.y4m
  // gives show.wav.
  std::string wavPath = path.substr(0, path.size() - 4) + ".wav";
  OutputFile video;
  WavRecording wav;
  bool videoOpen = OutputOpen(&video, path);
  if (!videoOpen || !WavStart(&wav, wavPath.c_str(), 44100, 2, 16)) {
    std::fprintf(stderr, "demo-tool export: cannot create %s: %s\n",
                 videoOpen ? wavPath.c_str() : path.c_str(), std::strerror(errno));
    OutputDiscard(&video);
    return nullptr;
  }
  // 4:4:4 keeps the palette's hard edges; 70 frames per second, square samples.
  std::fprintf(video.file, "YUV4MPEG2 W%d H%d F70:1 Ip A1:1 C444\n", shape.Width(), shape.Height());
  return std::make_unique<Y4mSink>(std::move(video), std::move(wav), wavPath, shape);
}
