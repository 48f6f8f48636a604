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
#include "platform/data_folder.h"
#include "platform/file_names.h"
#include "platform/process.h"
#include "platform/seek.h"
#include "raster/row_bands.h"
#include "tools/demo-tool/arguments.h"
#include "tools/demo-tool/command.h"

std::string RunOptionsHelp() {
  return "  --keys SPEC              key presses: KEY@REFRESH[,KEY@REFRESH...], e.g. esc@1500; a "
         "KEY\n"
         "                           is a code 0 to 255 or a name: esc, enter, space, pause (the\n"
         "                           viewer's pause: a second one resumes the show), and the seek\n"
         "                           keys right, left, pgdn, pgup, home\n"
         "  --refreshes-per-frame N  each retrace wait takes N refreshes (a slower machine)\n"
         "  --start-at R|M:SS.s      seek: the run reaches refresh R (or the time) unseen and\n"
         "                           unheard and goes on from there\n"
         "  --start-ticks T          BIOS tick counter at refresh 0 (0x1800B0 per day)\n"
         "  --steps LIST             play only these show steps, e.g. 3 or 5-7,12 (1 to " +
         std::to_string(kShowStepCount) +
         ")\n"
         "  --threads N              threads that draw the fills, 1 to 8 (default: DEMO_THREADS, "
         "else\n"
         "                           the machine's cores up to 8); the pictures are the same for "
         "any N\n"
         "  --wav FILE               write the music of the run as 16-bit stereo WAV, 44100 Hz\n";
}

namespace {

struct KeyName {
  const char* name;
  int code;
};

const KeyName kKeyNames[] = {
    {"esc", kKeyEscape},
    {"enter", 13},
    {"space", 32},
    {"pause", kKeyPause},
    {"right", kKeySeekForward},
    {"left", kKeySeekBack},
    {"pgdn", kKeyNextStep},
    {"pgup", kKeyPreviousStep},
    {"home", kKeySeekStart},
};

// A key by its name, else a code from 0 to 255.
bool ParseKeyCode(const std::string& text, long long* code, std::string* why) {
  for (const KeyName& key : kKeyNames) {
    if (text == key.name) {
      *code = key.code;
      return true;
    }
  }
  return ParseDecimal(text, 0, 255, code, why);
}

// Each item KEY@REFRESH; false with `*why` naming the item that is wrong.
bool ParseKeys(const std::string& spec, std::vector<ScriptedKey>* keys, std::string* why) {
  std::stringstream items(spec);
  std::string item;
  while (std::getline(items, item, ',')) {
    size_t at = item.find('@');
    long long code, refresh;
    if (at == std::string::npos) {
      *why = "'" + item + "' is not KEY@REFRESH";
      return false;
    }
    if (!ParseKeyCode(item.substr(0, at), &code, why)) {
      *why = "the key: " + *why + " (or esc, enter, space, pause)";
      return false;
    }
    if (!ParseDecimal(item.substr(at + 1), 0, kLastRefresh, &refresh, why)) {
      *why = "the refresh: " + *why;
      return false;
    }
    keys->push_back({static_cast<uint32_t>(refresh), static_cast<int>(code)});
  }
  return true;
}

bool ParseSteps(const std::string& spec, uint32_t* mask, std::string* why) {
  std::stringstream items(spec);
  std::string item;
  while (std::getline(items, item, ',')) {
    size_t dash = item.find('-');
    long long first, last;
    bool ok = dash == std::string::npos
                  ? ParseDecimal(item, 1, kShowStepCount, &first, why) && (last = first, true)
                  : ParseDecimal(item.substr(0, dash), 1, kShowStepCount, &first, why) &&
                        ParseDecimal(item.substr(dash + 1), 1, kShowStepCount, &last, why);
    if (ok && first > last) *why = "the range '" + item + "' runs backwards";
    if (!ok || first > last) return false;
    for (long long step = first; step <= last; ++step) *mask |= 1u << (step - 1);
  }
  if (*mask == 0) *why = "no step is named";
  return *mask != 0;
}

std::function<int(int)> exitObserver;
FILE* dataOut = stdout;

// The data keeps the real standard output; everything the program itself
// writes there goes to standard error from now on. Lines go out as they are
// written, so that the two streams joined keep their order.
void SeparateDataFromMessages() {
  std::fflush(stdout);
  int fd = dup(STDOUT_FILENO);
  FILE* data = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (data == nullptr) {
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

[[noreturn]] void ObserveExit(int code) {
  if (exitObserver) code = exitObserver(code);
  std::exit(CheckStandardOutput(code));
}

}  // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::vector<std::string>* rest) {
  static const char* const kTakeValue[] = {
      "--keys", "--refreshes-per-frame", "--start-at", "--start-ticks", "--steps", "--threads",
      "--wav"};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool known = false;
    for (const char* name : kTakeValue) known = known || arg == name;
    if (known && i + 1 == argc) {
      std::fprintf(stderr, "demo-tool: %s needs a value\n", arg.c_str());
      return false;
    }
    std::string why;
    long long n;
    if (arg == "--keys") {
      if (!ParseKeys(argv[++i], &options->config.keys, &why)) {
        std::fprintf(stderr, "demo-tool: bad --keys '%s' (KEY@REFRESH,...): %s\n", argv[i],
                     why.c_str());
        return false;
      }
    } else if (arg == "--refreshes-per-frame") {
      if (!ParseDecimal(argv[++i], 1, 100, &n, &why)) {
        std::fprintf(stderr, "demo-tool: --refreshes-per-frame takes 1 to 100: %s\n", why.c_str());
        return false;
      }
      options->config.refreshesPerFrame = static_cast<int>(n);
    } else if (arg == "--start-at") {
      if (!SeekParseTime(argv[++i], &options->startAt)) {
        std::fprintf(stderr, "demo-tool: bad --start-at '%s' (a refresh, or a time as 1:23.5)\n",
                     argv[i]);
        return false;
      }
    } else if (arg == "--start-ticks") {
      if (!ParseDecimal(argv[++i], 0, kBiosTicksPerDay - 1, &n, &why)) {
        std::fprintf(stderr, "demo-tool: --start-ticks takes 0 to %u: %s\n", kBiosTicksPerDay - 1,
                     why.c_str());
        return false;
      }
      options->config.startTicks = static_cast<uint32_t>(n);
    } else if (arg == "--steps") {
      if (!ParseSteps(argv[++i], &options->stepMask, &why)) {
        std::fprintf(stderr,
                     "demo-tool: bad --steps '%s' (expected steps 1 to %d, e.g. 3 or 5-7,12): %s\n",
                     argv[i], kShowStepCount, why.c_str());
        return false;
      }
    } else if (arg == "--threads") {
      if (!ParseDecimal(argv[++i], 1, kMostBandThreads, &n, &why)) {
        std::fprintf(stderr, "demo-tool: --threads takes 1 to %d: %s\n", kMostBandThreads,
                     why.c_str());
        return false;
      }
      options->threads = static_cast<int>(n);
    } else if (arg == "--wav") {
      options->wavPath = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "demo-tool: unknown option '%s'\n", arg.c_str());
      return false;
    } else {
      rest->push_back(arg);
    }
  }
  return true;
}

bool NoArgumentsLeft(const char* command, const std::vector<std::string>& rest) {
  if (rest.empty()) return true;
  std::fprintf(stderr, "demo-tool %s: unexpected argument '%s'\n", command, rest[0].c_str());
  return false;
}

FILE* DataOut() { return dataOut; }

int RunShow(RunOptions options, std::function<int(int code)> onExit) {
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
  if (options.startAt >= 0) SeekTo({options.startAt, 0}, 0);
  int code = DemoMain(1);
  RunShutdownHook();
  if (exitObserver) code = exitObserver(code);
  return code;
}

uint64_t HashScreen(const uint8_t* screen, const uint8_t* dac) {
  uint64_t h = 0xcbf29ce484222325ULL;
  auto mix = [&h](uint64_t word) {
    h ^= word;
    h *= 0x100000001b3ULL;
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
