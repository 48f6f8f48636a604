/*
 * Runs a program on a pseudo-terminal and drives it from the master side. Whatever it prints is
 * gathered in the process's `output` by ReadSome, which both waiting functions call in a loop, so
 * the program is not held up by a full terminal while a test waits for it. Once the program has
 * been reaped its pid becomes -1, and CloseTerminal then has only the master left to close.
 */
#include "tests/sound/terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/process.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Read { kNothing, kSome, kClosed };

// Reads what arrives within `ms`.
Read ReadSome(TerminalProcess* process, int ms) {
  pollfd fd = {process->master, POLLIN, 0};
  // A timeout and a failed poll both count as nothing read, which leaves the decision to the
  // caller's deadline.
  if (poll(&fd, 1, ms) <= 0) return Read::kNothing;
  char buffer[4096];
  ssize_t n = read(process->master, buffer, sizeof buffer);
  if (n <= 0) return Read::kClosed;  // EIO once the program has closed its side
  process->output.append(buffer, static_cast<size_t>(n));
  return Read::kSome;
}

}  // namespace

TerminalProcess StartInTerminal(const std::vector<std::string>& argv,
                                const std::vector<std::pair<std::string, std::string>>& env) {
  TerminalProcess process;
  process.pid = forkpty(&process.master, nullptr, nullptr, nullptr);
  if (process.pid == 0) {
    ProcessOptions options;
    options.env = env;
    // ExecInChild ends in exec or _exit, so the child never reaches the return below.
    ExecInChild(argv, options);
  }
  return process;
}

bool WaitForOutput(TerminalProcess* process, const std::string& text, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  // The search covers all output since the start, so text printed before this call matches at
  // once.
  while (process->output.find(text) == std::string::npos) {
    if (Clock::now() > deadline || ReadSome(process, 20) == Read::kClosed)
      return process->output.find(text) != std::string::npos;
  }
  return true;
}

void TypeKeys(TerminalProcess* process, const std::string& keys) {
  if (write(process->master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return;
}

int WaitForExit(TerminalProcess* process, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    // On a closed terminal the poll returns immediately; without this pause the loop would spin
    // until the program can be reaped.
    if (ReadSome(process, 20) == Read::kClosed) usleep(5000);
    if (waitpid(process->pid, &status, WNOHANG) == process->pid) break;
    if (Clock::now() > deadline) {
      kill(process->pid, SIGKILL);
      waitpid(process->pid, &status, 0);
      process->pid = -1;
      return -1;
    }
  }
  // The program has ended, but its last output may still be waiting in the terminal; a zero
  // timeout takes what is there without delay.
  while (ReadSome(process, 0) == Read::kSome) {
  }
  process->pid = -1;
  // SIGTERM, number 15, comes back as 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

bool TerminalIsCooked(const TerminalProcess& process) {
  termios settings;
  if (tcgetattr(process.master, &settings) != 0) return false;
  return (settings.c_lflag & ICANON) && (settings.c_lflag & ECHO);
}

void CloseTerminal(TerminalProcess* process) {
  // The check matters because kill with pid -1 would signal every process the user may signal.
  if (process->pid > 0) {
    kill(process->pid, SIGKILL);
    waitpid(process->pid, nullptr, 0);
  }
  if (process->master >= 0) close(process->master);
  process->pid = process->master = -1;
}
