// The picture slides shown between the effect scenes.
#pragma once
#include <cstdint>

// Loads the 640 x 300 picture `name`, sets its palette, copies it to screen
// rows 50 to 349 and waits `ticks` BIOS ticks (18.2065 per second) on the tick
// counter, across midnight. Ends the program on a bad picture.
void ShowPicture(const char* name, int32_t ticks);
