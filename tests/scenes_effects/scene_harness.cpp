/*
 * Plays a scene to its end on a virtual stage, handing each refresh to the caller's sink, and
 * returns the frame and allocation counts. It also makes the pictures and palettes that the scenes
 * load.
 */
#include "tests/scenes_effects/scene_harness.h"

#include "tests/support/allocation_counter.h"
#include "tests/support/pcx_fixture.h"
#include "tests/support/temp_dir.h"

SceneRun RunSceneVirtually(void (*scene)(), const std::string& dir, const RefreshSink& sink,
                           int refreshesPerFrame) {
  bool started = false;
  VirtualStage stage;
  OpenVirtualStage(&stage, dir, refreshesPerFrame,
                   [&](uint32_t frames, const uint8_t* band, const uint8_t* dac) {
                     // The first refresh ends inside the scene's first wait: set-up is over.
                     if (!started) StartCountingAllocations();
                     started = true;
                     sink(frames, band, dac);
                   });
  scene();
  SceneRun run;
  // Both counts are taken right after the scene returns, before the stage closes, so closing it
  // adds nothing to them.
  run.frameAllocations = StopCountingAllocations();
  run.frames = StageFrames();
  CloseVirtualStage(&stage);
  return run;
}

void WritePicture(const std::string& dir, const std::string& name, const TestPicture& picture) {
  WriteFileUnder(dir, "PICS/" + name,
                 MakePcx(picture.width, picture.height, picture.pixels, picture.palette));
}

std::vector<uint8_t> TestPalette(int seed) {
  std::vector<uint8_t> palette;
  for (int i = 0; i < 256; ++i) {
    palette.push_back(static_cast<uint8_t>(i));
    palette.push_back(static_cast<uint8_t>(255 - i));
    // The sum wraps at 256, so seed 200 gives 44 at entry 100. Different seeds let a test tell
    // whose palette is loaded.
    palette.push_back(static_cast<uint8_t>((seed + i) & 255));
  }
  return palette;
}
