// The show's surroundings for running a boat scene's parts in this process:
// the virtual screen, BackBuffer and ZBuf, FrameCounter advanced once per
// refresh, and the scene's pictures in the current directory.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/temp_dir.h"

// What was visible during one refresh: the 640 x 300 frame band and the
// presented frames counted from the start of the stage.
using BandSink = std::function<void(uint32_t frames, const uint8_t* band)>;

struct BoatStage {
  TempDir pictures;
  std::string home;  // the directory to return to
  BandSink sink;     // dropped first when the stage closes
};

// Writes the test pictures, enters their directory and opens the screen.
// The sink sees every refresh until the stage closes.
void OpenBoatStage(BoatStage* stage, int refreshesPerFrame = 1, BandSink sink = nullptr);
void CloseBoatStage(BoatStage* stage);
// Frames presented since the stage opened.
uint32_t StageFrames();

// Allocations made by the program while `body` runs.
int64_t AllocationsDuring(const std::function<void()>& body);
