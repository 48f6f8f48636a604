/*
 * Starts programs for the tests and collects what they print. SpawnProcess forks, and the child
 * redirects its streams in ExecChild before ExecInChild sets the environment and directory and
 * replaces the process. RunProcess adds pipes and a time limit on top, and the remaining runners
 * are built on it. A spawned program leads its own process group, so it can be killed together
 * with what it started.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

std::string BinaryPath(const std::string& name) {
  return std::string(DEMO_BIN_DIR_FOR_TESTS) + "/" + name;
}

std::string LoneBinary(const std::string& name, const std::string& dir) {
  std::filesystem::path copy = std::filesystem::path(dir) / "bin" / name;
  std::error_code ignored;
  std::filesystem::create_directories(copy.parent_path(), ignored);
  std::filesystem::copy_file(BinaryPath(name), copy,
                             std::filesystem::copy_options::overwrite_existing, ignored);
  return copy.string();
}

namespace {

[[noreturn]] void ExecChild(const std::vector<std::string>& argv, const ProcessOptions& options,
                            int out, int err) {
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // Standard input is /dev/null, so a program that reads it gets end of file instead of waiting.
  int devnull = open("/dev/null", O_RDONLY);
  dup2(devnull, STDIN_FILENO);
  // Done in the child too, because the parent's call fails if the child has already reached exec.
  setpgid(0, 0);
  ExecInChild(argv, options);
}

}  // namespace

void ExecInChild(const std::vector<std::string>& argv, const ProcessOptions& options) {
  for (const auto& [name, value] : options.env) {
    // An empty value removes the variable; it can't be used to set one to the empty string.
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  // The directory changes before exec, so a relative program path is looked up from `cwd`.
  // Failures leave through _exit, which skips the exit handlers and unflushed output inherited
  // from the test process. As in a shell, 127 means the program could not be run.
  if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

pid_t SpawnProcess(const std::vector<std::string>& argv, const ProcessOptions& options, int out,
                   int err) {
  pid_t pid = fork();
  if (pid == 0) ExecChild(argv, options, out, err);
  // Set here as well, so that the group exists before the caller signals it.
  if (pid > 0) setpgid(pid, pid);
  return pid;
}

ProcessResult RunDemoTool(std::vector<std::string> args, const ProcessOptions& options) {
  args.insert(args.begin(), BinaryPath("demo-tool"));
  return RunProcess(args, options);
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  int outPipe[2], errPipe[2];
  ProcessResult result;
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return result;
  pid_t pid = SpawnProcess(argv, options, outPipe[1], errPipe[1]);
  // The parent's write ends have to go, or the reads below would not see end of file when the
  // program finishes.
  close(outPipe[1]);
  close(errPipe[1]);
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeoutSeconds);
  // Both pipes are watched together: reading one to its end first could leave the program blocked
  // on the other once that is full.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      // The whole group is killed; the child is still reaped by the waitpid after the loop.
      kill(-pid, SIGKILL);
      break;
    }
    // A timeout or an interrupted poll returns to the deadline check above.
    if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A pipe whose writers are gone may report only POLLHUP; the read then returns 0 and closes
      // it.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe can go on alone.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // Pipes are still open here only after a timeout.
  for (auto& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  // Only one of the two fields is set; the other keeps its initial value, which tells an exit from
  // a signal.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string CommandOutput(const std::vector<std::string>& argv,
                          const std::vector<std::pair<std::string, std::string>>& env) {
  ProcessOptions options;
  options.env = env;
  options.timeoutSeconds = 20;
  // Trailing newlines are dropped as in a shell's command substitution: "a\n\n" gives "a".
  std::string out = RunProcess(argv, options).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}
