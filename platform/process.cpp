// The one way out of the process, and the quit requests from outside.
#include "platform/process.h"

#include <atomic>
#include <csignal>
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

// A signal handler may do little more than store to an atomic, so the release and the exit are
// left to PollQuit.
void OnSignal(int signal) { RequestQuit(128 + signal); }

}  // namespace

void InstallSignalHandlers() {
  std::signal(SIGHUP, OnSignal);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}
