// The credits over a colour vortex.
#pragma once

// Null until the scene exists; then declare it here and name it.
#define SCENE_CREDITS_VORTEX nullptr
