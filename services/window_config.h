// The window backend's configuration from the viewer's settings, with the
// program's screenshot writer and icon as its hooks.
#pragma once
#include "platform/sdl_config.h"

// Reads the settings the window needs at once; its shape when it opens.
SdlConfig WindowConfigFromSettings();
