// The six effect scenes. Each takes no arguments, owns and releases all it
// creates, and returns when its time is up (or ends the program on ESC where
// it polls for it). A scene that this build does not have is null in the show.
#pragma once

#define SCENE_BOAT_ON_WATER nullptr
#define SCENE_BOAT_OVER_PATTERN nullptr
#define SCENE_BOAT_AND_BUBBLES nullptr
#define SCENE_CREDITS_VORTEX nullptr
#define SCENE_MOSAIC_SWIRL nullptr
#define SCENE_GREETINGS_DOME nullptr
