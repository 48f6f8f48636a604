/*
 * Starts programs beside a test, then waits for them or kills them. A Background's pid is the
 * state they share: above 0 while there is a child to reap, -1 once it is reaped. StartVirtualX
 * spawns its server directly with output discarded, while StartWindowManager builds on
 * StartBackground and polls until the manager has taken the display.
 */
#include "tests/support/background.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/process.h"

Background StartBackground(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::vector<std::pair<std::string, std::string>>& env,
                           const std::string& outputStem) {
  Background p;
  p.outPath = outputStem + ".out";
  p.errPath = outputStem + ".err";
  int out = open(p.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int err = open(p.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  p.pid = SpawnProcess(argv, {cwd, env}, out, err);
  // The child holds its own copies of both descriptors, so its output keeps flowing after these
  // close.
  close(out);
  close(err);
  return p;
}

int WaitBackground(Background* process, double seconds) {
  if (process->pid <= 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    int status = 0;
    pid_t done = waitpid(process->pid, &status, WNOHANG);
    if (done == process->pid) {
      process->pid = -1;
      // An exit gives its own code; death by SIGKILL, signal 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Tested after waitpid, so even a wait of 0 seconds polls once.
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void KillBackground(Background* process) {
  if (process->pid <= 0) return;
  // A negative id signals the whole process group, which works because SpawnProcess gives the
  // child its own.
  kill(-process->pid, SIGKILL);
  waitpid(process->pid, nullptr, 0);
  process->pid = -1;
}

std::string StartVirtualX(Background* server) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  // The server writes its display number to fds[1] once it accepts clients.
  // -noreset: by default the server resets when its last client leaves, and a
  // test that starts the show again at that moment finds no display.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  // The write end has no close-on-exec flag because the server inherits it under this very number.
  server->pid = SpawnProcess({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                              "1920x1080x24", "-nolisten", "tcp", "-noreset"},
                             {}, null, null);
  close(null);
  // Must come before the read loop: with this copy open, a server that died silently would never
  // bring end of file.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  return number.empty() ? "" : ":" + number;
}

bool StartWindowManager(const std::string& display, const std::string& home, Background* manager) {
  if (access("/usr/bin/openbox", X_OK) != 0) return false;
  const std::vector<std::pair<std::string, std::string>> env = {
      {"DISPLAY", display}, {"HOME", home}, {"XDG_CONFIG_HOME", home}, {"XDG_CACHE_HOME", home}};
  *manager = StartBackground({"/usr/bin/openbox", "--sm-disable"}, home, env, home + "/openbox");
  if (manager->pid <= 0) return false;
  // A manager announces itself on the root window once it manages it; a
  // window mapped before then would open unmanaged.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string check =
        CommandOutput({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, {{"DISPLAY", display}});
    if (check.find("window id") != std::string::npos) return true;
    // Serves as the pause between checks and ends the loop early if the manager exits. After a
    // timeout it still runs, and its pid stays set for KillBackground.
    if (WaitBackground(manager, 0.05) >= 0) return false;
  }
  return false;
}
