/*
 * Plays the show on the virtual platform backend for a subcommand, with settings read from its
 * command line. ParseRunOptions fills a RunOptions through the option table, and RunShow applies
 * them before it starts DemoMain. The run ends either when DemoMain returns or by an exit inside
 * the show, and both ways pass the exit code through the same stored observer. That observer and
 * the data stream are state shared across the file and set from RunShow, so DataOut gives the
 * separated stream only once RunShow has set it up.
 */
#include "tools/demo-tool/virtual_run.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "demo/sound.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/seek.h"
#include "raster/row_bands.h"
#include "services/data_folder.h"
#include "services/file_names.h"
#include "tools/demo-tool/arguments.h"
#include "tools/demo-tool/command.h"

// The entries are built on addresses inside `options`, so it has to outlive the table.
OptionTable RunOptionTable(RunOptions* options) {
  VirtualConfig& config = options->config;
  return {
      {"--keys", "SPEC",
       "key presses: KEY@REFRESH[,KEY@REFRESH...], e.g. esc@1500; a KEY is a code 0 to 255 or a "
       "name: " +
           KeyNameList() +
           " (pause: the viewer's pause, a second one resumes the show; the arrows, pgdn, pgup "
           "and home: the seek keys)",
       KeyListValue(&config.keys)},
      {"--refreshes-per-frame", "N",
       "each retrace wait takes N refreshes (a slower machine), 1 to 100",
       DecimalInto(1, 100, &config.refreshesPerFrame)},
      {"--start-at", "R|M:SS.s",
       "seek: the run reaches refresh R (or the time) unseen and unheard and goes on from there",
       TimeValue(&options->startAt)},
      {"--start-ticks", "T",
       "BIOS tick counter at refresh 0, 0 to " + std::to_string(kBiosTicksPerDay - 1) +
           " (0x1800B0 ticks a day)",
       DecimalInto(0, kBiosTicksPerDay - 1, &config.startTicks)},
      {"--steps", "LIST",
       "play only these show steps, e.g. 3 or 5-7,12 (1 to " + std::to_string(kShowStepCount) + ")",
       StepListValue(&options->stepMask)},
      {"--threads", "N",
       "threads that draw the fills, 1 to " + std::to_string(kMostBandThreads) +
           " (default: DEMO_THREADS, else the machine's cores up to " +
           std::to_string(kMostBandThreads) + "); the pictures are the same for any N",
       DecimalInto(1, kMostBandThreads, &options->threads)},
      {"--wav", "FILE", "write the music of the run as 16-bit stereo WAV, 44100 Hz",
       TextValue(&options->wavPath)},
  };
}

std::string RunOptionsHelp() {
  RunOptions unused;
  return OptionsHelp(RunOptionTable(&unused));
}

namespace {

std::function<int(int)> exitObserver;
FILE* dataOut = stdout;

// The data keeps the real standard output; everything the program itself
// writes there goes to standard error from now on. Lines go out as they are
// written, so that the two streams joined keep their order.
void SeparateDataFromMessages() {
  // Text still buffered here would otherwise come out after descriptor 1 has moved, on standard
  // error.
  std::fflush(stdout);
  int fd = dup(STDOUT_FILENO);
  FILE* data = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (data == nullptr) {
    // fdopen owns the descriptor only when it succeeds; after a failure it still has to be closed
    // here, and dataOut stays stdout.
    if (fd >= 0) close(fd);
    return;
  }
  // Where the descriptors cannot be moved (demo-tool for node), both stay on
  // standard output, the messages after the data as they always came.
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fclose(data);
    return;
  }
  setvbuf(data, nullptr, _IOLBF, 0);
  dataOut = data;
}

// Handles an exit made inside the show. std::exit does not return to RunShow, so the observer call
// at the end of RunShow is not reached as well.
[[noreturn]] void ObserveExit(int code) {
  if (exitObserver) code = exitObserver(code);
  std::exit(CheckStandardOutput(code));
}

}  // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::vector<std::string>* rest) {
  const OptionTable table = RunOptionTable(options);
  return ReadOptions(argv[0], argc, argv, {&table}, rest);
}

bool NoArgumentsLeft(const char* command, const std::vector<std::string>& rest) {
  if (rest.empty()) return true;
  std::fprintf(stderr, "demo-tool %s: unexpected argument '%s'\n", command, rest[0].c_str());
  return false;
}

FILE* DataOut() { return dataOut; }

int RunShow(RunOptions options, std::function<int(int code)> onExit) {
  // A missing data folder ends the run with 1 before any setup, and onExit is not called.
  DataSearch data = FindDataFolder();
  if (data.folder.empty()) {
    std::fprintf(stderr, "%s", MissingDataMessage(data).c_str());
    return 1;
  }
  SetFileNameFolder(data.folder);
  if (options.dataOnStdout) {
    SeparateDataFromMessages();
    KeepPipeSignal();
  }
  PlatformUse(&VirtualBackend);
  VirtualConfigure(options.config);
  exitObserver = std::move(onExit);
  SetExitHandler(ObserveExit);
  if (options.stepMask != 0) ShowStepMask = options.stepMask;
  if (!options.wavPath.empty()) SoundRecordWav(options.wavPath.c_str());
  // The program takes its thread count from the environment, as the show does.
  if (options.threads > 0) setenv("DEMO_THREADS", std::to_string(options.threads).c_str(), 1);
  // Refresh 0 is a valid target, which is why "no seek" is -1.
  if (options.startAt >= 0) SeekTo({options.startAt, 0}, 0);
  int code = DemoMain(1);
  RunShutdownHook();
  if (exitObserver) code = exitObserver(code);
  return code;
}

// Mixes the screen, then the DAC, in 8-byte words: 768 DAC bytes make 96 of them. kScreenBytes has
// to be a multiple of 8, or the last read would run past the screen. Words are taken in the
// machine's byte order, so hashes compare only between machines that share it.
uint64_t HashScreen(const uint8_t* screen, const uint8_t* dac) {
  uint64_t h = 0xcbf29ce484222325ULL;
  auto mix = [&h](uint64_t word) {
    h ^= word;
    h *= 0x100000001b3ULL;
    // Multiplication carries changes only toward higher bits; the shift brings them back down to
    // the low half.
    h ^= h >> 32;
  };
  for (int i = 0; i < kScreenBytes; i += 8) {
    uint64_t word;
    std::memcpy(&word, screen + i, 8);
    mix(word);
  }
  for (int i = 0; i < 768; i += 8) {
    uint64_t word;
    std::memcpy(&word, dac + i, 8);
    mix(word);
  }
  return h;
}
