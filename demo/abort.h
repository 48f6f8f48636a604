// The two early ends of the show: ESC from a scene, and a fatal failure.
#pragma once

// Run once per frame at the top of a polling scene's frame loop. A key other
// than ESC is read and dropped; ESC releases the screen and the music and
// ends the process with `exitCode`, after `releaseScene` when one is given.
void AbortDemo(int exitCode, void (*releaseScene)() = nullptr);

// The screen and the music released as on ESC, without the scene's own
// releases: also the reaction to a closed window or a signal.
void ReleaseForAbort();

[[noreturn]] void FatalError(int kind);
