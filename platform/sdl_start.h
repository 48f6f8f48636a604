// Starting SDL's subsystems. The program keeps its own signal handlers
// (quit requests with the shell's codes); SDL is told to install none.
#pragma once
#include <SDL.h>

#include <string>

bool SdlStartSubsystem(Uint32 subsystem);

// The video subsystem. With DISPLAY set and no driver named in
// SDL_VIDEODRIVER, X11 is tried on its own first, twice, since under load
// its first connection can fail where a second one succeeds; only then does
// SDL try its other drivers. `x11Error` gets X11's own reason when it failed.
bool SdlStartVideo(std::string* x11Error);
