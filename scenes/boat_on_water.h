// The boat on water: hull and sail over a depth-cued water disc.
#pragma once

// Null until the scene exists; then declare it here and name it.
#define SCENE_BOAT_ON_WATER nullptr
