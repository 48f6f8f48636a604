// The whole life of the program: sound choice, display, music and frame
// clock, the shared buffers, the show, and the shutdown with its message.
#pragma once

// Only the argument count matters: any argument forces the sound set-up.
// Returns the exit code of a complete show.
int DemoMain(int argc);

// The two ends of DemoMain around the show, for a benchmark of the start-up:
// everything up to the first slide's picture, and everything after the last
// step, closing message included.
void DemoStartUp(int argc);
void DemoShutDown();
