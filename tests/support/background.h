// Programs that run beside a test: a virtual X server, a window manager in
// it, or the show.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct Background {
  pid_t pid = -1;
  std::string outPath;  // standard output, collected in a file
  std::string errPath;
};

// Starts argv[0] in `cwd` with extra environment, in its own process group;
// its output streams go to `outputStem`.out and .err.
Background StartBackground(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::vector<std::pair<std::string, std::string>>& env,
                           const std::string& outputStem);
// Waits up to `seconds` for the program to end: its exit code, 128 + signal,
// or -1 when it is still running.
int WaitBackground(Background* process, double seconds);
// Ends the program's whole group for good.
void KillBackground(Background* process);

// An X server of its own on a free display, 1920 x 1080 at 24 bits: the
// display name, or empty when it does not start.
std::string StartVirtualX(Background* server);
// A window manager on `display` (openbox, keeping its files under `home`),
// once it has taken the screen: false when it is not installed or does not.
bool StartWindowManager(const std::string& display, const std::string& home, Background* manager);
