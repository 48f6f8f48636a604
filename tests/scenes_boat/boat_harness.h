// A boat scene's parts run in this process on the virtual stage, with the
// scene's test pictures in the current directory.
#pragma once
#include <cstdint>
#include <functional>

#include "tests/support/allocation_counter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_stage.h"

// What was visible during one refresh: the 640 x 300 frame band and the
// presented frames counted from the start of the stage.
using BandSink = std::function<void(uint32_t frames, const uint8_t* band)>;

struct BoatStage {
  TempDir pictures;
  VirtualStage stage;
};

// Writes the test pictures, enters their directory and opens the screen.
// The sink sees every refresh until the stage closes.
void OpenBoatStage(BoatStage* stage, int refreshesPerFrame = 1, BandSink sink = nullptr);
// The sink is dropped first: closing the screen ends a refresh it does not see.
void CloseBoatStage(BoatStage* stage);
