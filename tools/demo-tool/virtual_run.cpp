#include "tools/demo-tool/virtual_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "demo/sound.h"
#include "platform/process.h"
#include "tools/demo-tool/command.h"

std::string RunOptionsHelp() {
  return "  --keys SPEC              key presses: CODE@REFRESH[,CODE@REFRESH...], e.g. 27@1500 "
         "(27 = ESC)\n"
         "  --refreshes-per-frame N  each retrace wait takes N refreshes (a slower machine)\n"
         "  --start-ticks T          BIOS tick counter at refresh 0 (0x1800B0 per day)\n"
         "  --steps LIST             play only these show steps, e.g. 3 or 5-7,12 (1 to " +
         std::to_string(kShowStepCount) +
         ")\n"
         "  --wav FILE               write the music of the run as 16-bit stereo WAV, 44100 Hz\n";
}

namespace {

bool ParseNumber(const char* text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text, &end, 0);
  return end != text && *end == '\0';
}

bool ParseKeys(const std::string& spec, std::vector<ScriptedKey>* keys) {
  std::stringstream items(spec);
  std::string item;
  while (std::getline(items, item, ',')) {
    size_t at = item.find('@');
    long long code, refresh;
    if (at == std::string::npos || !ParseNumber(item.substr(0, at).c_str(), &code) ||
        !ParseNumber(item.substr(at + 1).c_str(), &refresh) || refresh < 0 || code < 0 ||
        code > 255)
      return false;
    keys->push_back({static_cast<uint32_t>(refresh), static_cast<int>(code)});
  }
  return true;
}

bool ParseSteps(const std::string& spec, uint32_t* mask) {
  std::stringstream items(spec);
  std::string item;
  while (std::getline(items, item, ',')) {
    size_t dash = item.find('-');
    long long first, last;
    bool ok = dash == std::string::npos ? ParseNumber(item.c_str(), &first) && (last = first, true)
                                        : ParseNumber(item.substr(0, dash).c_str(), &first) &&
                                              ParseNumber(item.substr(dash + 1).c_str(), &last);
    if (!ok || first < 1 || last > kShowStepCount || first > last) return false;
    for (long long step = first; step <= last; ++step) *mask |= 1u << (step - 1);
  }
  return *mask != 0;
}

std::function<int(int)> exitObserver;

[[noreturn]] void ObserveExit(int code) {
  if (exitObserver) code = exitObserver(code);
  std::exit(CheckStandardOutput(code));
}

}  // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::vector<std::string>* rest) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    long long n;
    if (arg == "--keys" && hasValue) {
      if (!ParseKeys(argv[++i], &options->config.keys)) {
        std::fprintf(stderr, "demo-tool: bad --keys '%s' (expected CODE@REFRESH,...)\n", argv[i]);
        return false;
      }
    } else if (arg == "--refreshes-per-frame" && hasValue) {
      if (!ParseNumber(argv[++i], &n) || n < 1 || n > 100) {
        std::fprintf(stderr, "demo-tool: --refreshes-per-frame takes 1 to 100\n");
        return false;
      }
      options->config.refreshesPerFrame = static_cast<int>(n);
    } else if (arg == "--start-ticks" && hasValue) {
      if (!ParseNumber(argv[++i], &n) || n < 0 || n >= kBiosTicksPerDay) {
        std::fprintf(stderr, "demo-tool: --start-ticks takes 0 to %u\n", kBiosTicksPerDay - 1);
        return false;
      }
      options->config.startTicks = static_cast<uint32_t>(n);
    } else if (arg == "--steps" && hasValue) {
      if (!ParseSteps(argv[++i], &options->stepMask)) {
        std::fprintf(stderr,
                     "demo-tool: bad --steps '%s' (expected steps 1 to %d, e.g. 3 or 5-7,12)\n",
                     argv[i], kShowStepCount);
        return false;
      }
    } else if (arg == "--wav" && hasValue) {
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

int RunShow(RunOptions options, std::function<int(int code)> onExit) {
  PlatformUse(&VirtualBackend);
  VirtualConfigure(options.config);
  exitObserver = std::move(onExit);
  SetExitHandler(ObserveExit);
  if (options.stepMask != 0) ShowStepMask = options.stepMask;
  if (!options.wavPath.empty()) SoundRecordWav(options.wavPath.c_str());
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
