// The one way out of the process, and the quit requests from outside.
#include "platform/process.h"

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

void (*shutdownHook)() = nullptr;
void (*exitHandler)(int) = nullptr;
void (*abortRelease)() = nullptr;
// 0 means no request, so RequestQuit(0) asks for nothing. A later request overwrites a code not
// yet acted on.
std::atomic<int> quitCode{0};
bool quitting = false;

}  // namespace

void SetShutdownHook(void (*hook)()) { shutdownHook = hook; }

void RunShutdownHook() {
  void (*hook)() = shutdownHook;
  // Cleared before the call, so a hook that itself ends in ExitProgram is not run a second time.
  shutdownHook = nullptr;
  if (hook) hook();
}

void SetExitHandler(void (*handler)(int)) { exitHandler = handler; }

void ExitProgram(int code) {
  RunShutdownHook();
  std::fflush(stdout);
  std::fflush(stderr);
  // The streams are flushed by now, since a handler that diverts the exit keeps std::exit from
  // doing it.
  if (exitHandler) exitHandler(code);
  std::exit(code);
}

void SetAbortRelease(void (*release)()) { abortRelease = release; }

void RunAbortRelease() {
  if (abortRelease) abortRelease();
}

void RequestQuit(int code) { quitCode.store(code); }

bool QuitPending() { return quitCode.load() != 0; }

void PollQuit() {
  int code = quitCode.load();
  if (code == 0 || quitting) return;
  quitting = true;  // the release's own waits must not re-enter it
  RunAbortRelease();
  ExitProgram(code);
}

namespace {

bool keepPipeSignal = false;

// A signal handler may do little more than store to an atomic, so the release and the exit are
// left to PollQuit.
void OnSignal(int signal) { RequestQuit(128 + signal); }

// A signal the process was started with ignored (nohup, a background job's
// SIGINT) stays ignored: whoever started it asked for that.
void HandleUnlessIgnored(int signal) {
  struct sigaction inherited = {};
  if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void KeepPipeSignal() { keepPipeSignal = true; }

// A file past the size limit or a pipe whose reader is gone makes the write
// fail (EFBIG, EPIPE) into the writer's own error path, which reports it and
// removes what it had begun, instead of killing the process silently with
// its temporary files left behind.
void IgnoreWriteSignals() {
  signal(SIGXFSZ, SIG_IGN);
  if (!keepPipeSignal) signal(SIGPIPE, SIG_IGN);
}

void InstallSignalHandlers() {
  HandleUnlessIgnored(SIGHUP);
  HandleUnlessIgnored(SIGINT);
  HandleUnlessIgnored(SIGTERM);
  IgnoreWriteSignals();
}
