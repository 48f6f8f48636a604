// The boat sailing away over a flowing polar pattern.
#pragma once

// Null until the scene exists; then declare it here and name it.
#define SCENE_BOAT_OVER_PATTERN nullptr
