// Runs one scene in virtual time the way the show runs it: screen open,
// BackBuffer and ZBuf allocated, FrameCounter advanced once per refresh, the
// current directory holding the scene's pictures.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/virtual.h"

// What was on screen during one refresh: `frames` is how many frames the
// scene had presented (0 before its first), `band` the 640 x 300 frame band
// of the screen, `dac` the 256 x 3 DAC entries (0..63).
using RefreshSink = std::function<void(uint32_t frames, const uint8_t* band, const uint8_t* dac)>;

struct SceneRun {
  uint32_t frames = 0;             // frames the scene presented
  int64_t frameAllocations = 0;    // allocations by the program between its first frame and its return
};

SceneRun RunSceneVirtually(void (*scene)(), const std::string& dir, const RefreshSink& sink,
                           int refreshesPerFrame = 1);

// Writes a picture as `dir`/PICS/`name`.
struct TestPicture;
void WritePicture(const std::string& dir, const std::string& name, const TestPicture& picture);
// A palette whose entry i is (i, 255 - i, seed + i), as 8-bit components.
std::vector<uint8_t> TestPalette(int seed);
