// Presenting a finished frame with its copy to the screen shared among the
// fill threads: with the frame drawn in bands, its rows lie in the caches of
// the threads that drew them, and one thread copying them all waited on
// every other core. A frame that goes unseen is not copied; it is counted as
// presented all the same, so the show's counts and the seek's steps follow.
#pragma once
#include <cstdint>

// As PresentFrame: waits for the next retrace, then copies the 640 x 300
// frame to screen rows 50 to 349.
void PresentFrameInBands(const uint8_t* frame);
