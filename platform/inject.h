// Failures that tests can force, named in DEMO_INJECT_FAILURE, for what a
// healthy machine never shows:
// - "display" (no display at all), "mode" (the screen cannot be set up),
//   "audio-open" (the chosen sound output cannot be opened);
// - allocations: "zbuf", "backbuffer", and the scenes' own tables "vortex",
//   "swirl", "polarangle", "polardistance", "patternread";
// - picture file operations: "pcx-seek-start", "pcx-seek-marker",
//   "pcx-pixels", "pcx-palette", "pcx-seek-palette", "pcx-seek-data",
//   "pcx-close".
#pragma once

bool FailureInjected(const char* what);
// How a name of no failure is told: the settings' check installs itself, so
// that the machine needs nothing of the program to tell it.
void SetFailureNameCheck(void (*check)(const char* named));
