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

// What the ESC abort and a quit release before the process ends (the screen
// and the music): installed by the entry routine, which sits above the layers
// that take these ends.
void SetAbortRelease(void (*release)());
void RunAbortRelease();  // does nothing before one is installed

// A quit request from outside the show (window closed, SIGHUP, SIGINT,
// SIGTERM) is acted on at the next wait or key test: the abort release runs,
// then the process exits with `code`.
void RequestQuit(int code);  // safe from a signal handler
bool QuitPending();          // a request waits to be acted on
void PollQuit();             // called by the backends wherever the core waits

// SIGHUP, SIGINT and SIGTERM become quit requests with the shell's codes
// 129, 130 and 143, except one the process inherited as ignored (nohup, a
// background job), which stays ignored. SIGXFSZ and SIGPIPE are ignored, so
// that a write past the file-size limit or into a pipe without a reader fails
// and is reported. Installed before anything else starts, so that no
// library's handlers come first.
void InstallSignalHandlers();
// SIGXFSZ and SIGPIPE alone, for a program that writes files before the
// show starts (the settings file).
void IgnoreWriteSignals();
// For a program whose data goes to standard output (demo-tool hashes): a
// reader that quits ends it quietly with SIGPIPE, as for any filter. Called
// before InstallSignalHandlers.
void KeepPipeSignal();
