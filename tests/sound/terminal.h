// A program run on a pseudo-terminal of its own, typed at like a user would.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct TerminalProcess {
  pid_t pid = -1;
  int master = -1;     // the terminal's other side
  std::string output;  // everything it has written so far
};

TerminalProcess StartInTerminal(const std::vector<std::string>& argv,
                                const std::vector<std::pair<std::string, std::string>>& env);
// Reads output until it holds `text`; false after `seconds`.
bool WaitForOutput(TerminalProcess* process, const std::string& text, double seconds = 10);
void TypeKeys(TerminalProcess* process, const std::string& keys);
// The exit code, or 128 + the signal that ended it; -1 (the process is
// killed) when it has not ended within `seconds`. Reads the rest of its output.
int WaitForExit(TerminalProcess* process, double seconds = 10);
// True when the terminal is back in line mode with echo, as before the run.
bool TerminalIsCooked(const TerminalProcess& process);
void CloseTerminal(TerminalProcess* process);
