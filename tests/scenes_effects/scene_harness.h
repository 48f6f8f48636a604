// Runs one scene whole in virtual time the way the show runs it, on the
// virtual stage, and the pictures it loads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/virtual_stage.h"

struct SceneRun {
  uint32_t frames = 0;  // frames the scene presented
  int64_t frameAllocations =
      0;  // allocations by the program between its first frame and its return
};

SceneRun RunSceneVirtually(void (*scene)(), const std::string& dir, const RefreshSink& sink,
                           int refreshesPerFrame = 1);

struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;   // width x height, rows top to bottom
  std::vector<uint8_t> palette;  // 768 bytes of 8-bit red, green, blue
};

// Writes a picture as `dir`/PICS/`name`.
void WritePicture(const std::string& dir, const std::string& name, const TestPicture& picture);
// A palette whose entry i is (i, 255 - i, seed + i), as 8-bit components.
std::vector<uint8_t> TestPalette(int seed);
