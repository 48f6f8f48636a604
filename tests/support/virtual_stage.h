// The show's surroundings for running scenes in this process under the
// virtual clock: the screen open on the virtual backend, BackBuffer and ZBuf
// allocated, FrameCounter advanced once per refresh, and the current
// directory holding the scene's pictures.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What was on screen during one refresh: `frames` is how many frames were
// presented since the stage opened (0 before the first), `band` the 640 x 300
// frame band of the screen, `dac` the 256 x 3 DAC entries (0..63). The
// program's allocations are not counted while it runs.
using RefreshSink = std::function<void(uint32_t frames, const uint8_t* band, const uint8_t* dac)>;

struct VirtualStage {
  std::string home;  // the directory to return to
  RefreshSink sink;  // may be dropped before the stage closes
};

// Enters `dir` and opens the screen; the sink sees every refresh until the
// stage closes, including the one that closing the screen ends.
void OpenVirtualStage(VirtualStage* stage, const std::string& dir, int refreshesPerFrame = 1,
                      RefreshSink sink = nullptr);
void CloseVirtualStage(VirtualStage* stage);
// Frames presented since the stage opened.
uint32_t StageFrames();
