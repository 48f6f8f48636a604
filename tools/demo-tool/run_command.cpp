// demo-tool run: the whole show in virtual time, with the program's own
// messages and exit code.
#include <cstdio>

#include "tools/demo-tool/command.h"
#include "tools/demo-tool/virtual_run.h"

namespace {

int Run(int argc, char** argv);

// The usage pointer stays null here because that text is put together at run time; Run fills it in
// on a copy.
const ToolCommand kRun = {
    "run", "play the whole show in virtual time (messages and exit code as the program's)", nullptr,
    Run};

std::string Usage() {
  return std::string(
             "usage: demo-tool run [OPTIONS]\n\n"
             "Plays the show headless in virtual time, as fast as the machine allows, and\n"
             "ends with the program's own messages and exit code. The show's files are\n"
             "taken from the current folder, else from beside the tool.\n\n"
             "options:\n") +
         RunOptionsHelp();
}

int Run(int argc, char** argv) {
  // Static, so that the c_str() pointer stored in the copy outlives this call.
  static const std::string usage = Usage();
  ToolCommand self = kRun;
  self.usage = usage.c_str();
  if (WantsHelp(argc, argv, self)) return 0;
  RunOptions options;
  std::vector<std::string> rest;
  // Bad options or leftover arguments end with 2 before the show is started.
  if (!ParseRunOptions(argc, argv, &options, &rest) || !NoArgumentsLeft("run", rest)) return 2;
  // With no exit observer the show's code is passed on unchanged.
  return RunShow(options, nullptr);
}

const bool registered = RegisterToolCommand(kRun);

}  // namespace
