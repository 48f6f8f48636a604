// The show's early ends as the entry routine sees them: the release that
// ESC in a scene, a closed window and a signal run (installed as the
// process's abort release), and a fatal failure.
#pragma once

// The screen and the music released as on ESC, without the scene's own
// releases.
void ReleaseForAbort();

[[noreturn]] void FatalError(int kind);
