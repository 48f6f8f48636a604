// The boat over a still picture, with a bubble interlude.
#pragma once

// Null until the scene exists; then declare it here and name it.
#define SCENE_BOAT_AND_BUBBLES nullptr
