// demo-tool export: the show as a video file, every refresh at exactly 70
// frames per second, with the music of the same run.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/process.h"
#include "platform/virtual.h"
#include "tools/demo-tool/arguments.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/export_sinks.h"
#include "tools/demo-tool/virtual_run.h"

namespace {

int Export(int argc, char** argv);

const ToolCommand kExport = {"export", "write the show as a video file with its music", nullptr,
                             Export};

using Clock = std::chrono::steady_clock;

struct ExportState {
  std::unique_ptr<ExportSink> sink;
  long long from = 0, to = -1;  // -1: to the end
  long long total = 0;          // refreshes to write
  uint32_t written = 0;
  bool failed = false;
  bool terminal = false;
  Clock::time_point start, lastReport;
};

ExportState state;

bool Wanted(uint32_t refresh) {
  return refresh >= state.from && (state.to < 0 || refresh <= state.to);
}

// The length of the whole run is counted by a silent run of the show in a
// child process, beside the export, with no frame drawn, so the progress can tell how far along it
// is without waiting for the count first. `countPipe` gives it once known.
int countPipe = -1;
pid_t counter = -1;

// The child holds none of the export's files or pipes, so an encoder sees
// its input end when the export does, and it dies with the export.
void StartCounting(const RunOptions& options) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  std::fflush(nullptr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    int out = fds[1];
    if (out != 3) dup2(out, 3);
    close_range(4, ~0U, 0);
    out = 3;
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(1);
    RunOptions silent = options;
    silent.config.unseen = true;
    RunShow(silent, [out](int) -> int {
      uint32_t count = VirtualRefresh() + 1;
      if (write(out, &count, sizeof count) != sizeof count) _exit(1);
      _exit(0);
    });
    _exit(0);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return;
  }
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  countPipe = fds[0];
  counter = pid;
}

void ReadCount() {
  if (countPipe < 0) return;
  uint32_t count = 0;
  ssize_t n = read(countPipe, &count, sizeof count);
  if (n < 0 && errno == EAGAIN) return;
  close(countPipe);
  countPipe = -1;
  waitpid(counter, nullptr, 0);
  counter = -1;
  if (n != sizeof count) return;
  long long last = state.to < 0 ? count - 1 : std::min<long long>(state.to, count - 1);
  state.total = last >= state.from ? last - state.from + 1 : 0;
}

void ReportProgress(bool force) {
  ReadCount();
  auto now = Clock::now();
  double interval = state.terminal ? 0.1 : 5.0;
  if (!force && std::chrono::duration<double>(now - state.lastReport).count() < interval) return;
  state.lastReport = now;
  double seconds = std::chrono::duration<double>(now - state.start).count();
  double rate = seconds > 0 ? state.written / seconds : 0;
  long long left = state.total > state.written ? state.total - state.written : 0;
  int eta = rate > 0 ? static_cast<int>(left / rate) : 0;
  if (state.total == 0) {
    std::fprintf(stderr,
                 state.terminal ? "\r%u refreshes  %.0f/s " : "export: %u refreshes, %.0f/s\n",
                 state.written, rate);
    return;
  }
  double share =
      std::min(1.0, static_cast<double>(state.written) / static_cast<double>(state.total));
  if (state.terminal) {
    char bar[31];
    int filled = static_cast<int>(share * 30);
    for (int i = 0; i < 30; ++i) bar[i] = i < filled ? '#' : '.';
    bar[30] = '\0';
    std::fprintf(stderr, "\r[%s] %u/%lld refreshes  %.0f/s  %d:%02d left ", bar, state.written,
                 state.total, rate, eta / 60, eta % 60);
  } else {
    std::fprintf(stderr, "export: %u/%lld refreshes (%.0f%%), %.0f/s, %d s left\n", state.written,
                 state.total, 100 * share, rate, eta);
  }
}

void StopCounting() {
  if (counter <= 0) return;
  kill(counter, SIGKILL);
  waitpid(counter, nullptr, 0);
  close(countPipe);
  counter = countPipe = -1;
}

void OnFrame(uint32_t refresh, const uint8_t* screen, const uint8_t* dac) {
  // Past the range there is nothing more to write: the run ends here.
  if (state.to >= 0 && refresh > state.to) ExitProgram(0);
  if (!Wanted(refresh) || state.failed) return;
  if (!state.sink->Frame(screen, dac)) {
    state.failed = true;
    return;
  }
  ++state.written;
  ReportProgress(false);
}

void OnAudio(uint32_t refresh, const int16_t* frames, int count) {
  if (Wanted(refresh) && !state.failed && !state.sink->Audio(frames, count)) state.failed = true;
}

// Every way out of the export ends here: the counting child is ended and
// the files are completed, or removed when they cannot be.
int Finish(int code) {
  StopCounting();
  if (!state.sink) return code;
  ReportProgress(true);
  if (state.terminal) std::fprintf(stderr, "\n");
  bool interrupted = code > 128 && code < 128 + 32;
  std::string result;
  bool complete = state.sink->Finish(interrupted, state.written, &result) && !state.failed;
  state.sink.reset();
  std::fprintf(stderr, "export: %s%s\n", interrupted ? "interrupted; " : "", result.c_str());
  if (state.failed) std::fprintf(stderr, "export: writing the output failed\n");
  return complete || code != 0 ? code : 1;
}

// What the export's own options set; run options go to RunOptions.
struct ExportChoices {
  FrameShape shape;
  VideoCoding coding;
  bool presetGiven = false, crfGiven = false;
};

// `given` is set when the option was given at all.
ValueReader Noting(ValueReader read, bool* given) {
  return [read, given](const std::string& text, std::string* why) {
    *given = true;
    return read(text, why);
  };
}

OptionTable ExportOptionTable(ExportChoices* choices, long long* from, long long* to) {
  return {
      {"--from", "R", "the first refresh to write (default 0)", DecimalInto(0, kLastRefresh, from)},
      {"--to", "R", "the last refresh to write (default: the show's last)",
       DecimalInto(0, kLastRefresh, to)},
      {"--scale", "N", "whole-multiple scaling, nearest-neighbour (1 to 8)",
       DecimalInto(1, 8, &choices->shape.scale)},
      {"--aspect", nullptr, "the original display's 4:3: 640 x 480 per scale step",
       FlagValue(&choices->shape.aspect)},
      {"--preset", "P",
       "x264's speed preset for .mp4 and .mkv, ultrafast to veryslow (default veryfast)",
       Noting(ChoiceValue({"ultrafast", "superfast", "veryfast", "faster", "fast", "medium", "slow",
                           "slower", "veryslow"},
                          &choices->coding.preset),
              &choices->presetGiven)},
      {"--crf", "Q",
       "constant quality, lower is better: 0 to 51 for .mp4 and .mkv (default 18 and 16), 0 to 63 "
       "for .webm (default 30)",
       Noting(DecimalInto(0, 63, &choices->coding.crf), &choices->crfGiven)},
  };
}

std::string Usage() {
  ExportChoices choices;
  long long from, to;
  return "usage: demo-tool export OUT [OPTIONS] [RUN OPTIONS]\n\n"
         "Plays the show in virtual time and writes refreshes FROM to TO (default: all)\n"
         "at 70 frames per second with the music of the same run:\n"
         "  OUT.y4m             YUV4MPEG2 4:4:4 video, plus OUT.wav beside it\n"
         "  OUT.mp4|.mkv|.webm  encoded by ffmpeg (Debian package 'ffmpeg')\n"
         "Encoded video is YUV in BT.601 studio range, 4:2:0 (.mp4, .webm) or 4:4:4 (.mkv).\n"
         "Ctrl+C stops the export; the file then holds every whole frame written so far.\n\n"
         "options:\n" +
         OptionsHelp(ExportOptionTable(&choices, &from, &to)) + "\nrun options:\n" +
         RunOptionsHelp();
}

// False with a message that names the argument at fault and why.
bool ParseExportArgs(int argc, char** argv, RunOptions* options, ExportChoices* choices,
                     std::string* out) {
  const OptionTable own = ExportOptionTable(choices, &state.from, &state.to);
  const OptionTable run = RunOptionTable(options);
  std::vector<std::string> rest;
  if (!ReadOptions("export", argc, argv, {&own, &run}, &rest)) return false;
  if (rest.empty()) {
    std::fprintf(stderr, "demo-tool export: OUT, the file to write, is missing\n");
    return false;
  }
  *out = rest[0];
  rest.erase(rest.begin());
  if (!NoArgumentsLeft("export", rest)) return false;
  if (state.to >= 0 && state.to < state.from) {
    std::fprintf(stderr, "demo-tool export: --to %lld comes before --from %lld\n", state.to,
                 state.from);
    return false;
  }
  return true;
}

bool HasExtension(const std::string& path, const char* ext) {
  std::string e = ext;
  return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
}

int Export(int argc, char** argv) {
  static const std::string usage = Usage();
  ToolCommand self = kExport;
  self.usage = usage.c_str();
  if (WantsHelp(argc, argv, self)) return 0;
  RunOptions options;
  ExportChoices choices;
  std::string out;
  if (!ParseExportArgs(argc, argv, &options, &choices, &out)) {
    std::fprintf(stderr, "'demo-tool export --help' describes the options.\n");
    return 2;
  }
  const FrameShape shape = choices.shape;
  const VideoCoding coding = choices.coding;
  const bool y4m = HasExtension(out, ".y4m"), webm = HasExtension(out, ".webm");
  if (!y4m && !webm && !HasExtension(out, ".mp4") && !HasExtension(out, ".mkv")) {
    std::fprintf(stderr, "demo-tool export: OUT ends in .y4m, .mp4, .mkv or .webm\n");
    return 2;
  }
  if (y4m && (choices.presetGiven || choices.crfGiven)) {
    std::fprintf(stderr, "demo-tool export: --preset and --crf are for encoded video, not .y4m\n");
    return 2;
  }
  if (webm && choices.presetGiven) {
    std::fprintf(stderr, "demo-tool export: --preset is x264's, for .mp4 and .mkv, not .webm\n");
    return 2;
  }
  if (coding.crf > (webm ? 63 : 51)) {
    std::fprintf(stderr,
                 "demo-tool export: --crf takes 0 to 51 for .mp4 and .mkv, 0 to 63 for .webm\n");
    return 2;
  }
  // A signal from here on is a quit request, acted on at the show's first
  // wait, so the files are completed or removed whatever arrives when.
  InstallSignalHandlers();
  // The counting child is forked while this process has one thread: the
  // sinks start writer threads, and a child forked beside them would inherit
  // whatever locks they hold. It is ended at once when an output fails.
  StartCounting(options);
  state.sink = y4m ? OpenY4mSink(out, shape) : OpenFfmpegSink(out, shape, coding);
  if (!state.sink) {
    StopCounting();
    return 1;
  }
  state.terminal = isatty(STDERR_FILENO);
  state.start = state.lastReport = Clock::now();
  options.config.capture = OnFrame;
  options.config.audio = OnAudio;
  return RunShow(options, Finish);
}

const bool registered = RegisterToolCommand(kExport);

}  // namespace
