/*
 * Starts programs that keep running while a test talks to them, and later waits for them or kills
 * them. Each leads its own process group, so a kill reaches its children too. The pid in
 * Background is the shared state: once the process is reaped it becomes -1, and waiting or killing
 * then does nothing. Short helper commands run to their end instead and hand back their output.
 */
#include "tests/e2e/background.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/process.h"

namespace {

// On failure _exit ends the child without running exit handlers or flushing buffers copied from
// the parent.
[[noreturn]] void Exec(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

}  // namespace

Background StartBackground(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::vector<std::pair<std::string, std::string>>& env,
                           const std::string& outputStem) {
  Background p;
  p.outPath = outputStem + ".out";
  p.errPath = outputStem + ".err";
  p.pid = fork();
  if (p.pid == 0) {
    setpgid(0, 0);
    int in = open("/dev/null", O_RDONLY);
    // Opened before chdir, so relative output paths count from the caller's folder, not from cwd.
    int out = open(p.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(p.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    Exec(argv);
  }
  // Parent and child both set the group, so it exists whichever runs first and an early kill of
  // -pid finds it.
  if (p.pid > 0) setpgid(p.pid, p.pid);
  return p;
}

// Gives -1 on timeout and keeps the pid for another try; 0 seconds still polls once. Death by
// signal n becomes 128 + n, so SIGTERM (15) gives 143.
int WaitBackground(Background* process, double seconds) {
  if (process->pid <= 0) return -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    int status = 0;
    pid_t done = waitpid(process->pid, &status, WNOHANG);
    if (done == process->pid) {
      process->pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void KillBackground(Background* process) {
  // With pid 0 the negated kill would hit the caller's own group.
  if (process->pid <= 0) return;
  kill(-process->pid, SIGKILL);
  waitpid(process->pid, nullptr, 0);
  process->pid = -1;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string StartVirtualX(Background* server) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  server->pid = fork();
  if (server->pid == 0) {
    setpgid(0, 0);
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    Exec({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
  }
  // If this copy of the write end stayed open, the read below would wait forever should the server
  // die without sending a number.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  return number.empty() ? "" : ":" + number;
}

std::string CommandOutput(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env) {
  std::vector<std::string> args = argv;
  // A bare name is looked up in this process's PATH, not in one given through env; the first
  // executable match wins.
  if (args[0].find('/') == std::string::npos) {
    std::string found;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (found.empty() && std::getline(dirs, dir, ':'))
      if (access((dir + "/" + args[0]).c_str(), X_OK) == 0) found = dir + "/" + args[0];
    if (found.empty()) return "";
    args[0] = found;
  }
  ProcessOptions options;
  options.env = env;
  options.timeoutSeconds = 20;
  std::string out = RunProcess(args, options).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
