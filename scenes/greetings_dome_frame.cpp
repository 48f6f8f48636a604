#include "scenes/greetings_dome_frame.h"

#include <algorithm>
#include <cmath>

#include "engine3d/meshes.h"
#include "engine3d/real.h"
#include "engine3d/transform.h"
#include "raster/frame_buffers.h"
#include "raster/frame_fill.h"
#include "video/video.h"

namespace {

constexpr int32_t kHalfTurn = 512;
// A frame reads picture rows t .. t + 248; a frame that starts so late that
// its base lies beyond this row would read past the 1280 rows, so the
// drawing stops scrolling here.
constexpr uint32_t kLastBaseRow = kGreetingsRows - 249;

}  // namespace

void FillSwayTable(int32_t* table) {
  for (int32_t i = 0; i < kSwayEntries; ++i)
    table[i] = static_cast<int32_t>(std::sin(i * kTurn * 0.015625) * 40.0);
}

// Time stays below 1280 for any frame that starts within about 36 seconds of
// the scene's start; a frame that starts later keeps the last swing position.
int32_t DomeTurnAt(const int32_t* sway, uint32_t t) {
  return kHalfTurn + sway[std::min(t, uint32_t{kSwayEntries - 1})];
}

Object3D* BuildGreetingsDome() {
  Object3D* dome = BuildObject3D(DomeMesh, 0, 0, 50);
  CentreObject3D(dome);
  ScaleObject3D(dome, 2.0f, 2.0f, 2.0f);
  return dome;
}

// The two half turns, about y and about z, bring model (x, y, z) near view
// (x, -y, -z): the pole farthest from the eye, the rim nearest.
void DrawDomeFrame(Object3D* dome, const int32_t* sway, const uint8_t* picture, uint32_t t) {
  RotateObject3D(dome, 0, DomeTurnAt(sway, t), kHalfTurn);
  ProjectObject3D(dome);
  FrameFill fill;
  fill.background = ClearFrameRows;
  fill.objects[0] = dome;
  fill.textures[0] = picture + 256 * std::min(t, kLastBaseRow);
  fill.count = 1;
  DrawFrameNoDepth(fill);
}
