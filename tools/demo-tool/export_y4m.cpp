#include <cstdio>
#include <vector>

#include "demo/sound_wav.h"
#include "tools/demo-tool/export_sinks.h"

namespace {

class Y4mSink : public ExportSink {
 public:
  Y4mSink(std::FILE* video, WavRecording wav, std::string videoPath, std::string wavPath,
          FrameShape shape)
      : video_(video),
        wav_(wav),
        videoPath_(std::move(videoPath)),
        wavPath_(std::move(wavPath)),
        shape_(shape) {}

  bool Frame(const uint8_t* screen, const uint8_t* dac) override {
    ScreenToYuv444(screen, dac, shape_, &yuv_);
    return std::fputs("FRAME\n", video_) >= 0 &&
           std::fwrite(yuv_.data(), 1, yuv_.size(), video_) == yuv_.size();
  }

  bool Audio(const int16_t* frames, int count) override {
    return WavAppend(&wav_, frames, static_cast<size_t>(count) * 4);
  }

  std::string Finish(bool interrupted, uint32_t framesWritten) override {
    bool ok = std::fclose(video_) == 0;
    ok = WavFinish(&wav_) && ok;
    if (!ok) {
      std::remove(videoPath_.c_str());
      std::remove(wavPath_.c_str());
      return "could not complete " + videoPath_ + " and " + wavPath_ + "; removed them";
    }
    std::string what =
        videoPath_ + " and " + wavPath_ + " hold " + std::to_string(framesWritten) + " frames";
    return interrupted ? what + " up to the last whole frame, and play" : what;
  }

 private:
  std::FILE* video_;
  WavRecording wav_;
  std::string videoPath_, wavPath_;
  FrameShape shape_;
  std::vector<uint8_t> yuv_;
};

}  // namespace

std::unique_ptr<ExportSink> OpenY4mSink(const std::string& path, const FrameShape& shape) {
  std::string wavPath = path.substr(0, path.size() - 4) + ".wav";
  std::FILE* video = std::fopen(path.c_str(), "wb");
  WavRecording wav;
  if (!video || !WavStart(&wav, wavPath.c_str(), 44100, 2, 16)) {
    std::fprintf(stderr, "demo-tool export: cannot create %s\n",
                 video ? wavPath.c_str() : path.c_str());
    if (video) std::fclose(video);
    return nullptr;
  }
  // 4:4:4 keeps the palette's hard edges; 70 frames per second, square samples.
  std::fprintf(video, "YUV4MPEG2 W%d H%d F70:1 Ip A1:1 C444\n", shape.Width(), shape.Height());
  return std::make_unique<Y4mSink>(video, wav, path, wavPath, shape);
}
