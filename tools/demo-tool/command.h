// The tool's subcommands. Each file of this folder registers the ones it
// implements at static-initialisation time, so commands are added without
// touching a shared list.
#pragma once
#include <string>
#include <vector>

struct ToolCommand {
  const char* name;
  const char* summary;                // one line for the tool's --help
  const char* usage;                  // the subcommand's --help text
  int (*run)(int argc, char** argv);  // argv[0] is the subcommand's name
};

bool RegisterToolCommand(const ToolCommand& command);

// True when argv holds -h or --help; prints the usage then.
bool WantsHelp(int argc, char** argv, const ToolCommand& command);

// `code`, or 1 with a message when what the command wrote to standard output
// could not all be written (a full disk, /dev/full, a closed pipe). Every way
// out of the tool passes through it.
int CheckStandardOutput(int code);
