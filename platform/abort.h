// The ESC abort of a polling scene.
#pragma once

// Run once per frame at the top of a polling scene's frame loop. A key other
// than ESC is read and dropped; ESC runs the abort release (the screen and
// the music, installed by the entry routine with SetAbortRelease), then
// `releaseScene` when one is given, and ends the process with `exitCode`.
void AbortDemo(int exitCode, void (*releaseScene)() = nullptr);
