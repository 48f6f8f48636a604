// Playing the show in virtual time for the subcommands: the shared options,
// and a run that reports each refresh to a sink.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/virtual.h"
#include "tools/demo-tool/arguments.h"

struct RunOptions {
  VirtualConfig config;
  std::string wavPath;    // --wav: the music of the run as a WAV file
  uint32_t stepMask = 0;  // --steps: the show steps to play (0: all)
  int threads = 0;  // --threads: the fill threads, as DEMO_THREADS (0: as the environment says)
  int64_t startAt = -1;  // --start-at: the refresh a seek takes the run to (-1: none)
  // Standard output holds only the command's data (DataOut); the program's
  // own messages, the closing message too, go to standard error.
  bool dataOnStdout = false;
};

// Where a data command writes its data: standard output.
FILE* DataOut();

// The options every command that plays the show takes (--keys, --steps, ...),
// read into `options`.
OptionTable RunOptionTable(RunOptions* options);

// Reads argv[1..] (argv[0] is the command's name) against RunOptionTable;
// other arguments are left in `rest`. False with a message on a bad option.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::vector<std::string>* rest);

// True when `rest` is empty; otherwise names its first argument, which
// `command` does not take.
bool NoArgumentsLeft(const char* command, const std::vector<std::string>& rest);

// The usage lines of those options, for the subcommands' help.
std::string RunOptionsHelp();

// Runs the whole show; `onExit` (may be empty) runs when the program ends,
// by the end of the show or by an exit inside it, with the exit code, and
// returns the code the tool ends with.
int RunShow(RunOptions options, std::function<int(int code)> onExit);

// 64-bit hash of the visible screen: its memory and the DAC.
uint64_t HashScreen(const uint8_t* screen, const uint8_t* dac);
