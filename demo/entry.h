// The whole life of the program: sound choice, display, music and frame
// clock, the shared buffers, the show, and the shutdown with its message.
#pragma once

// Only the argument count matters: any argument forces the sound set-up.
// Returns the exit code of a complete show.
int DemoMain(int argc);
