// The real backend: an SDL2 window, a 70 Hz refresh clock on a timer thread,
// keys from the window, and the viewer's own keys around the show.
#pragma once
#include <string>

#include "platform/platform.h"

extern const PlatformBackend SdlBackend;

// The viewer's keys, one help line each ("  F11, Alt+Enter   fullscreen..."),
// as the window acts on them.
std::string ViewerKeysHelp();
