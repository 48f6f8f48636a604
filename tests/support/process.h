// Running the program's binaries from tests, as a user would: exit code and
// both output streams, in a chosen directory with extra environment.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
  int exitCode = -1;  // -1 when killed by a signal
  int signal = 0;     // the signal that ended it, or 0
  bool timedOut = false;
  std::string out;    // standard output
  std::string err;    // standard error
};

struct ProcessOptions {
  std::string cwd;                                         // empty: the test's own
  std::vector<std::pair<std::string, std::string>> env;    // added (empty value: removed)
  double timeoutSeconds = 120;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// The path of one of the build's binaries, "demo" or "demo-tool".
std::string BinaryPath(const std::string& name);
