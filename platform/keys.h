// The machine's keyboard: the show's keys, 0 to 255 (ESC = 27).
#pragma once

// By the ESC abort (abort.h), every frame of a scene that listens: non-blocking.
bool PlatformKeyWaiting();
// By the same, when a key waits: one key code; -1 when none is waiting.
int PlatformReadKey();
// By image/'s out-of-memory exit once the screen is gone: a blocking read;
// -1 without a terminal.
int PlatformWaitKeyConsole();
