// Running the program's binaries from tests, as a user would: exit code and
// both output streams, in a chosen directory with extra environment.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
  int exitCode = -1;  // -1 when killed by a signal
  int signal = 0;     // the signal that ended it, or 0
  bool timedOut = false;
  std::string out;  // standard output
  std::string err;  // standard error
};

struct ProcessOptions {
  std::string cwd{};                                       // empty: the test's own
  std::vector<std::pair<std::string, std::string>> env{};  // added (empty value: removed)
  double timeoutSeconds = 120;
};

// argv[0] is a path, or a name looked up in PATH.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});
// demo-tool with `args`, as RunProcess runs it.
ProcessResult RunDemoTool(std::vector<std::string> args, const ProcessOptions& options = {});

// Starts argv[0] in its own process group with standard input from /dev/null
// and its output streams on the descriptors `out` and `err`, in the options'
// directory with their environment: the child's id, or -1. The timeout is
// the caller's to keep.
pid_t SpawnProcess(const std::vector<std::string>& argv, const ProcessOptions& options, int out,
                   int err);

// For a child just forked: applies the options' environment and directory
// and becomes argv[0], or ends with 126 (no such directory) or 127 (no such
// program). The caller sets up the child's streams and process group first.
[[noreturn]] void ExecInChild(const std::vector<std::string>& argv, const ProcessOptions& options);

// The standard output of a command, trailing newlines removed; empty when it
// cannot run. It has 20 seconds.
std::string CommandOutput(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env = {});

// The path of one of the build's binaries, "demo" or "demo-tool".
std::string BinaryPath(const std::string& name);
// A copy of one of them in `dir`/bin, away from the build's data that the
// programs otherwise find beside themselves: its path.
std::string LoneBinary(const std::string& name, const std::string& dir);
