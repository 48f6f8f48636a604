// The greetings scrolling up a turning dome.
#pragma once

// Null until the scene exists; then declare it here and name it.
#define SCENE_GREETINGS_DOME nullptr
