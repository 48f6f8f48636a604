// The greetings dome: the dome mesh doubled and turned open side toward the
// eye, textured from a tall picture whose base row moves down one row per
// unit of t, drawn without a depth test.
#include "scenes/greetings_dome.h"

#include <algorithm>
#include <cstdlib>

#include "demo/abort.h"
#include "engine3d/meshes.h"
#include "engine3d/object3d.h"
#include "engine3d/transform.h"
#include "image/pcx.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "raster/frame_buffers.h"
#include "raster/triangles.h"
#include "scenes/greetings_dome_tables.h"
#include "video/video.h"

namespace {

constexpr int32_t kPictureRows = 1280;
constexpr int32_t kPictureBytes = 256 * kPictureRows;
constexpr int32_t kHalfTurn = 512;
// A frame reads picture rows t .. t + 248; a frame that starts late beyond
// this base would read past the 1280 rows, so the drawing stops scrolling here.
constexpr uint32_t kLastBaseRow = kPictureRows - 249;

struct DomeScene {
  Object3D* dome;
  int32_t sway[kSwayEntries];
  uint8_t* picture;  // 256 texels wide, 1280 rows
  uint8_t* palette;
};

// Colour 0 goes black at once, before the picture's palette arrives.
void BlackenColourZero() {
  DacWriteIndex(0);
  for (int i = 0; i < 3; ++i) DacWriteData(0);
}

void SetUp(DomeScene* scene) {
  scene->dome = BuildObject3D(DomeMesh, 0, 0, 50);
  CentreObject3D(scene->dome);
  ScaleObject3D(scene->dome, 2.0f, 2.0f, 2.0f);
  FillSinTable();
  FillSwayTable(scene->sway);
  ClearScreen();
  BlackenColourZero();
  std::fill_n(BackBuffer, kFrameBytes, uint8_t{0});
  ClearScreen();
  LoadPcx(&scene->picture, "PICS\\greet256.pcx", &scene->palette, kPictureBytes);
  SetPalette(scene->palette);
  FrameCounter = 0;
}

void DrawFrame(const DomeScene& scene, uint32_t t) {
  std::fill_n(BackBuffer, kFrameBytes, uint8_t{0});
  RotateObject3D(scene.dome, 0, DomeTurnAt(scene.sway, t), kHalfTurn);
  ProjectObject3D(scene.dome);
  DrawObjectNoDepth(scene.dome, scene.picture + 256 * std::min(t, kLastBaseRow));
  PresentFrame(BackBuffer);
}

void Release(DomeScene* scene) {
  std::free(scene->picture);
  std::free(scene->palette);
  FreeObject3D(scene->dome);
}

}  // namespace

void GreetingsDome() {
  DomeScene scene = {};
  SetUp(&scene);
  uint32_t t = 0;
  do {
    AbortDemo(1);
    t = static_cast<uint32_t>(FrameCounter.load()) / 2;
    DrawFrame(scene, t);
  } while (t < kDomeEndTime);
  Release(&scene);
}
