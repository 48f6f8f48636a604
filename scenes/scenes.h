// The six effect scenes. Each takes no arguments, owns and releases all it
// creates, and returns when its time is up (or ends the program on ESC where
// it polls for it).
#pragma once

#include "scenes/boat_and_bubbles.h"
#include "scenes/boat_on_water.h"
#include "scenes/boat_over_pattern.h"
#include "scenes/credits_vortex.h"
#include "scenes/greetings_dome.h"
#include "scenes/mosaic_swirl.h"
