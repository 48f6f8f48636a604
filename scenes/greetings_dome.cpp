// The greetings dome scene: set-up, frames timed by FrameCounter until
// t = 950, release.
#include "scenes/greetings_dome.h"

#include <algorithm>
#include <cstdlib>

#include "engine3d/object3d.h"
#include "engine3d/transform.h"
#include "image/pcx.h"
#include "platform/abort.h"
#include "platform/clock.h"
#include "platform/seek.h"
#include "raster/frame_buffers.h"
#include "raster/frame_present.h"
#include "scenes/greetings_dome_frame.h"
#include "video/video.h"

namespace {

struct DomeScene {
  Object3D* dome;
  int32_t sway[kSwayEntries];
  uint8_t* picture;  // 256 texels wide, 1280 rows
  uint8_t* palette;
};

// Colour 0 goes black at once, before the picture's palette arrives.
void BlackenColourZero() { SetDacEntry(0, 0, 0, 0); }

void SetUp(DomeScene* scene) {
  scene->dome = BuildGreetingsDome();
  FillSinTable();
  FillSwayTable(scene->sway);
  ClearScreen();
  BlackenColourZero();
  std::fill_n(BackBuffer, kFrameBytes, uint8_t{0});
  ClearScreen();
  LoadPcx(&scene->picture, "PICS\\greet256.pcx", &scene->palette, kGreetingsBytes);
  SetPalette(scene->palette);
  FrameCounter = 0;
}

void Release(DomeScene* scene) {
  std::free(scene->picture);
  std::free(scene->palette);
  FreeObject3D(scene->dome);
}

}  // namespace

// The last frame is the first whose t, read at its top, is 950 or more.
// The bowl's turn and the picture's scroll follow t alone, and presenting
// only reads BackBuffer, so a frame whose t is that of the frame before
// would draw the same pixels again: it presents them as they stand. At one
// refresh a frame that is every other frame. A frame that goes unseen is not
// drawn, and the next one seen is drawn whatever its t.
void GreetingsDome() {
  DomeScene scene = {};
  SetUp(&scene);
  uint32_t t = 0;
  bool drawn = false;
  uint32_t drawnT = 0;
  do {
    AbortDemo(1);
    t = static_cast<uint32_t>(FrameCounter.load()) / 2;
    if (DrawingUnseen()) {
      drawn = false;
    } else if (!drawn || t != drawnT) {
      DrawDomeFrame(scene.dome, scene.sway, scene.picture, t);
      drawn = true;
      drawnT = t;
    }
    PresentFrameInBands(BackBuffer);
  } while (t < kDomeEndTime);
  Release(&scene);
}
