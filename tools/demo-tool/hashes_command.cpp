// demo-tool hashes: one line per refresh of the show: refresh, show step,
// and a hash of the visible screen. Two runs of the same build must agree.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "demo/show_sequence.h"
#include "platform/screen.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/virtual_run.h"

namespace {

int Hashes(int argc, char** argv);

const ToolCommand kHashes = {"hashes", "print a hash of the visible screen at every refresh",
                             nullptr, Hashes};

std::string Usage() {
  return "usage: demo-tool hashes [RUN OPTIONS]\n\n"
         "Plays the show in virtual time and prints one line per refresh:\n"
         "REFRESH STEP HASH, the show step 1 to " +
         std::to_string(kShowStepCount) +
         " and a 64-bit hash (hex) of the\n"
         "visible screen (screen memory and palette). The run options of 'demo-tool run' apply.\n"
         "Standard output holds only these lines; the program's own messages go to standard "
         "error.\n";
}

int Hashes(int argc, char** argv) {
  static const std::string usage = Usage();
  ToolCommand self = kHashes;
  self.usage = usage.c_str();
  if (WantsHelp(argc, argv, self)) return 0;
  RunOptions options;
  std::vector<std::string> rest;
  if (!ParseRunOptions(argc, argv, &options, &rest) || !NoArgumentsLeft("hashes", rest)) return 2;
  // About half of all refreshes show what the one before showed: a slide's
  // wait, or a scene whose frame takes more than one refresh.
  options.config.capture = [](uint32_t refresh, const uint8_t* screen, const uint8_t* dac) {
    static uint64_t hashedVersion = ~uint64_t{0};
    static uint64_t hash = 0;
    if (PlatformScreenVersion() != hashedVersion) {
      hashedVersion = PlatformScreenVersion();
      hash = HashScreen(screen, dac);
    }
    std::fprintf(DataOut(), "%u %d %016" PRIx64 "\n", refresh, CurrentShowStep, hash);
  };
  options.dataOnStdout = true;
  return RunShow(options, nullptr);
}

const bool registered = RegisterToolCommand(kHashes);

}  // namespace
