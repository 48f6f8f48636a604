// Ending the process. Every exit of the program goes through ExitProgram so
// that what must not outlive it (the sound output, the refresh timer) is
// stopped first, whatever layer the exit comes from.
#pragma once

// Registered by the sound layer once it is started; run once, before exit.
void SetShutdownHook(void (*hook)());
void RunShutdownHook();

// Flushes the standard streams and ends the process with `code`, after the
// shutdown hook. A test or fuzz harness may divert it with SetExitHandler.
[[noreturn]] void ExitProgram(int code);
void SetExitHandler(void (*handler)(int code));  // handler must not return

// A quit request from outside the show (window closed, SIGINT, SIGTERM) is
// acted on at the next wait or key test through this handler, which the entry
// routine installs: it releases like the ESC abort and exits with `code`.
void SetQuitHandler(void (*handler)(int code));
void RequestQuit(int code);  // safe from a signal handler
void PollQuit();             // called by the backends wherever the core waits

// SIGINT and SIGTERM become quit requests with the shell's codes 130 and 143.
void InstallSignalHandlers();
