// The real backend: an SDL2 window, a 70 Hz refresh clock on a timer thread,
// keys from the window. Settings come from the environment (see README).
#pragma once
#include "platform/platform.h"

extern const PlatformBackend SdlBackend;
