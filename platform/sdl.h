// The real backend: an SDL2 window, a 70 Hz refresh clock on a timer thread,
// keys from the window, and the viewer's own keys around the show
// (platform/viewer_keys.h). The program configures it (sdl_config.h) before
// its screen opens.
#pragma once
#include "platform/backend.h"
#include "platform/sdl_config.h"

extern const PlatformBackend SdlBackend;
