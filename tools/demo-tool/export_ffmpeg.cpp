// Encoding through ffmpeg: frames go down its standard input as raw YUV in
// the layout the encoder takes, so ffmpeg converts nothing, and the music
// through a named pipe as raw samples, so nothing of the full size is ever
// stored. Writer threads feed both, so that ffmpeg reading its inputs in its
// own order never waits on a show that waits on ffmpeg: the show gets up to
// kQueuedFrames ahead of the encoder. The frame buffers go round: a written
// one is taken for the next frame, and a refresh that shows what the one
// before showed is sent as the same buffer again, unconverted.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/screen.h"
#include "services/output_file.h"
#include "tools/demo-tool/export_sinks.h"

namespace {

struct Codec {
  const char* extension;
  FrameFormat format;
  const char* pixelFormat;  // ffmpeg's name of `format`
  bool x264;                // takes --preset
  int crf;
  std::vector<std::string> args;
};

// The mkv keeps full chroma for the palette's hard edges; the others take
// what every player plays.
const Codec kCodecs[] = {
    {".mp4",
     FrameFormat::kYuv420,
     "yuv420p",
     true,
     18,
     {"-c:v", "libx264", "-c:a", "aac", "-aac_coder", "fast", "-b:a", "192k", "-movflags",
      "+faststart"}},
    {".mkv", FrameFormat::kYuv444, "yuv444p", true, 16, {"-c:v", "libx264", "-c:a", "flac"}},
    {".webm",
     FrameFormat::kYuv420,
     "yuv420p",
     false,
     30,
     {"-c:v", "libvpx-vp9", "-b:v", "0", "-c:a", "libopus", "-b:a", "160k"}},
};

// What the stream says of its colours: the BT.601 matrix the conversion
// uses, studio range, and the sRGB primaries and curve of the screen's RGB.
const std::vector<std::string> kColourTags = {"-colorspace",  "smpte170m",  "-color_primaries",
                                              "bt709",        "-color_trc", "iec61966-2-1",
                                              "-color_range", "tv"};

constexpr size_t kQueuedFrames = 32;
constexpr size_t kErrorTailBytes = 4096;
constexpr int kPipeBytes = 1 << 20;  // the most an unprivileged process may ask for by default

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string FindOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

// The last `count` non-empty lines of `text`, joined by "; ".
std::string LastLines(const std::string& text, int count) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::string joined;
  for (size_t i = lines.size() > size_t(count) ? lines.size() - count : 0; i < lines.size(); ++i)
    joined += (joined.empty() ? "" : "; ") + lines[i];
  return joined;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

class FfmpegSink : public ExportSink {
 public:
  FfmpegSink(pid_t pid, int video, int errors, std::string fifo, OutputFile output,
             FrameShape shape, FrameFormat format)
      : pid_(pid),
        video_(video),
        errors_(errors),
        fifo_(std::move(fifo)),
        output_(std::move(output)),
        shape_(shape),
        format_(format) {
    writer_ = std::thread([this] { FeedAudio(); });
    videoWriter_ = std::thread([this] { FeedVideo(); });
    errorReader_ = std::thread([this] { KeepErrors(); });
  }

  // An empty entry in the queue stands for the frame before it once more.
  bool Frame(const uint8_t* screen, const uint8_t* dac) override {
    std::vector<uint8_t> frame;
    const bool repeated = sentFrame_ && PlatformScreenVersion() == sentVersion_;
    if (!repeated) {
      frame = TakeBuffer();
      frame.resize(FrameBytes(shape_, format_));
      ConvertScreen(screen, dac, shape_, format_, frame.data());
      sentVersion_ = PlatformScreenVersion();
      sentFrame_ = true;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return frames_.size() < kQueuedFrames || videoFailed_; });
    frames_.push_back(std::move(frame));
    wake_.notify_all();
    return !videoFailed_;
  }

  bool Audio(const int16_t* frames, int count) override {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.emplace_back(frames, frames + 2 * count);
    wake_.notify_all();
    return !audioFailed_;
  }

  bool Finish(bool interrupted, uint32_t framesWritten, std::string* result) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
      wake_.notify_all();
    }
    videoWriter_.join();
    close(video_);
    writer_.join();
    int status = 0;
    waitpid(pid_, &status, 0);
    errorReader_.join();
    close(errors_);
    std::filesystem::remove_all(std::filesystem::path(fifo_).parent_path());
    const std::string path = output_.path;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || videoFailed_ || audioFailed_) {
      // The reason names the file as the user did, not by its temporary name.
      std::string reason = LastLines(errorTail_, 3);
      const std::string target = "file:" + output_.temporary;
      for (size_t at;
           !output_.temporary.empty() && (at = reason.find(target)) != std::string::npos;)
        reason.replace(at, target.size(), path);
      OutputDiscard(&output_);
      *result = "ffmpeg could not complete " + path + "; nothing is left of it";
      if (!reason.empty()) *result += "\nffmpeg: " + reason;
      return false;
    }
    if (framesWritten == 0) {
      OutputDiscard(&output_);
      *result = kNoFrames;
      return false;
    }
    if (!OutputCommit(&output_)) {
      *result = "could not move the finished video to " + path + ": " + std::strerror(errno);
      return false;
    }
    std::string what = path + " holds " + std::to_string(framesWritten) + " frames";
    *result = interrupted ? what + " up to the last whole frame, and plays" : what;
    return true;
  }

 private:
  // The pipe opens once ffmpeg reads it; a reader that never comes (ffmpeg
  // failed early) is given up a few seconds after the end.
  int OpenFifo() {
    for (int waitedAfterEnd = 0; waitedAfterEnd < 500;) {
      int fd = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
      }
      if (errno != ENXIO) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::lock_guard<std::mutex> lock(mutex_);
      if (done_) ++waitedAfterEnd;
    }
    return -1;
  }

  std::vector<uint8_t> TakeBuffer() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return {};
    std::vector<uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
  }

  void FeedVideo() {
    std::vector<uint8_t> last;  // the frame written last, for a repeat
    while (true) {
      std::vector<uint8_t> frame;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return done_ || !frames_.empty(); });
        if (frames_.empty()) break;
        frame = std::move(frames_.front());
        frames_.pop_front();
        room_.notify_all();
        if (!frame.empty()) {
          if (!last.empty()) spare_.push_back(std::move(last));
          last = std::move(frame);
        }
      }
      if (!videoFailed_ && !WriteAll(video_, last.data(), last.size())) {
        std::lock_guard<std::mutex> lock(mutex_);
        videoFailed_ = true;
        room_.notify_all();
      }
    }
  }

  void FeedAudio() {
    int fd = OpenFifo();
    while (true) {
      std::vector<int16_t> chunk;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return done_ || !queue_.empty(); });
        if (queue_.empty()) break;
        chunk = std::move(queue_.front());
        queue_.pop_front();
      }
      if (fd < 0 || !WriteAll(fd, chunk.data(), chunk.size() * sizeof(int16_t)))
        audioFailed_ = true;
    }
    if (fd >= 0) close(fd);
  }

  // ffmpeg's own messages, the last few kilobytes of them: the reason it
  // gives when it fails. Read beside it, so that it never waits on a full pipe.
  void KeepErrors() {
    char buffer[4096];
    for (ssize_t n; (n = read(errors_, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      errorTail_.append(buffer, static_cast<size_t>(n));
      if (errorTail_.size() > kErrorTailBytes)
        errorTail_.erase(0, errorTail_.size() - kErrorTailBytes);
    }
  }

  pid_t pid_;
  int video_;
  int errors_;  // the reading end of ffmpeg's standard error
  std::string fifo_;
  OutputFile output_;  // ffmpeg writes the temporary file; it is moved into place when complete
  FrameShape shape_;
  FrameFormat format_;
  uint64_t sentVersion_ = 0;  // of the screen last converted, on the show's thread
  bool sentFrame_ = false;
  std::vector<std::vector<uint8_t>> spare_;  // written frames' buffers, under the lock
  std::thread writer_, videoWriter_, errorReader_;
  std::string errorTail_;  // the error reader's until it is joined
  std::mutex mutex_;
  std::condition_variable wake_, room_;
  std::deque<std::vector<uint8_t>> frames_;
  bool videoFailed_ = false;
  std::deque<std::vector<int16_t>> queue_;
  bool done_ = false;
  bool audioFailed_ = false;
};

std::vector<std::string> FfmpegArgs(const std::string& ffmpeg, const std::string& fifo,
                                    const std::string& path, const FrameShape& shape,
                                    const Codec& codec, const VideoCoding& coding) {
  std::vector<std::string> args = {
      ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
      // A failed write (a full disk) is an error exit, not a warning.
      "-xerror",
      // Both inputs are fully described: nothing to probe,
      // so ffmpeg never reads far ahead in one while the
      // show waits to write the other.
      "-probesize", "32", "-analyzeduration", "0", "-f", "rawvideo", "-pix_fmt", codec.pixelFormat,
      "-s", std::to_string(shape.Width()) + "x" + std::to_string(shape.Height()), "-framerate",
      "70", "-i", "pipe:0", "-probesize", "32", "-analyzeduration", "0", "-f", "s16le", "-ar",
      "44100", "-ac", "2", "-i", "file:" + fifo, "-map", "0:v", "-map", "1:a"};
  args.insert(args.end(), codec.args.begin(), codec.args.end());
  args.insert(args.end(), {"-pix_fmt", codec.pixelFormat, "-crf",
                           std::to_string(coding.crf >= 0 ? coding.crf : codec.crf)});
  if (codec.x264) args.insert(args.end(), {"-preset", coding.preset});
  args.insert(args.end(), kColourTags.begin(), kColourTags.end());
  // By the file protocol, so that a name with a colon ("a:b.mp4") is never
  // read as a protocol's name.
  args.push_back("file:" + path);
  return args;
}

}  // namespace

std::unique_ptr<ExportSink> OpenFfmpegSink(const std::string& path, const FrameShape& shape,
                                           const VideoCoding& coding) {
  const Codec* codec = nullptr;
  for (const Codec& c : kCodecs)
    if (EndsWith(path, c.extension)) codec = &c;
  std::string ffmpeg = FindOnPath("ffmpeg");
  if (ffmpeg.empty()) {
    std::fprintf(
        stderr,
        "demo-tool export: %s needs ffmpeg, which is not on the PATH (Debian package 'ffmpeg'); "
        "OUT.y4m needs nothing more\n",
        path.c_str());
    return nullptr;
  }
  OutputFile output;
  if (!OutputOpen(&output, path)) {
    std::fprintf(stderr, "demo-tool export: cannot create %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return nullptr;
  }
  // ffmpeg opens the file by its name.
  std::fclose(output.file);
  output.file = nullptr;
  char pattern[] = "/tmp/demo-export-XXXXXX";
  if (!codec || !mkdtemp(pattern)) {
    OutputDiscard(&output);
    return nullptr;
  }
  std::string fifo = std::string(pattern) + "/audio";
  int pipeFds[2], errorFds[2];
  if (mkfifo(fifo.c_str(), 0600) != 0 || pipe(pipeFds) != 0) {
    std::fprintf(stderr, "demo-tool export: cannot make the pipes to ffmpeg\n");
    std::filesystem::remove_all(pattern);
    OutputDiscard(&output);
    return nullptr;
  }
  if (pipe2(errorFds, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "demo-tool export: cannot make the pipes to ffmpeg\n");
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::filesystem::remove_all(pattern);
    OutputDiscard(&output);
    return nullptr;
  }
  // ffmpeg must not see the user's Ctrl+C: it gets its own process group and
  // finishes the file when its input ends.
  std::string target = output.temporary.empty() ? path : output.temporary;
  std::vector<std::string> args = FfmpegArgs(ffmpeg, fifo, target, shape, *codec, coding);
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    dup2(pipeFds[0], 0);
    dup2(errorFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[0]);
  close(errorFds[1]);
  if (pid < 0) {
    close(pipeFds[1]);
    close(errorFds[0]);
    std::filesystem::remove_all(pattern);
    OutputDiscard(&output);
    return nullptr;
  }
  fcntl(pipeFds[1], F_SETFD, FD_CLOEXEC);
  // A pipe that holds a few whole frames: at its default 64 KB every frame
  // took several rounds of waking ffmpeg and the writer in turn.
  fcntl(pipeFds[1], F_SETPIPE_SZ, kPipeBytes);
  signal(SIGPIPE, SIG_IGN);
  return std::make_unique<FfmpegSink>(pid, pipeFds[1], errorFds[0], fifo, std::move(output), shape,
                                      codec->format);
}
