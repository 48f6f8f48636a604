// Presenting a frame that the fill threads drew in bands. The copy to the
// screen runs on the caller alone: it is a few microseconds of memory
// traffic, less than waking the workers for it costs, and sharing it out
// made every thread's rows change hands twice a frame. A frame that goes
// unseen is not copied; it is counted as presented all the same, so the
// show's counts and the seek's steps follow.
#pragma once
#include <cstdint>

// As PresentFrame: waits for the next retrace, then copies the 640 x 300
// frame to screen rows 50 to 349.
void PresentFrameInBands(const uint8_t* frame);
