#include "scenes/boat_on_water.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"
#include "image/pcx.h"
#include "platform/abort.h"
#include "platform/clock.h"
#include "platform/seek.h"
#include "raster/frame_buffers.h"
#include "raster/frame_fill.h"
#include "raster/frame_present.h"
#include "raster/triangles.h"
#include "video/video.h"

namespace {

constexpr int32_t kLastTime = 550;  // t of the last frame
constexpr int32_t kTextureBytes = 65536;
constexpr int32_t kTextureRow = 256;
// The boat stops once its posZ has reached -20, that is at t = 480: there the
// hull's nearest vertex (model z 272) ends at 252, in front of the eye at 256.
constexpr int32_t kStopTime = 480;
constexpr int32_t kStopZ = -20;

// The scene ESC interrupts, for the releases of the abort path.
const BoatOnWaterScene* sceneOnScreen = nullptr;

// Once per frame, so the water's flow follows the frame rate, not t.
void SlideTextureUp(uint8_t* texture) {
  uint8_t firstRow[kTextureRow];
  std::memcpy(firstRow, texture, kTextureRow);
  std::memmove(texture, texture + kTextureRow, kTextureBytes - kTextureRow);
  std::memcpy(texture + kTextureBytes - kTextureRow, firstRow, kTextureRow);
}

void SetBoatPosition(BoatOnWaterScene* scene, int32_t x, int32_t z) {
  scene->hull->posX = scene->sail->posX = x;
  scene->hull->posZ = scene->sail->posZ = z;
}

// The boat approaches while its posZ, as the last frame left it, is below -20;
// after that it stays and the water sinks. However far t jumps, the boat is
// held where it stands at t = 480.
void MoveBoatOrWater(BoatOnWaterScene* scene, int32_t t) {
  if (scene->hull->posZ < kStopZ) {
    const int32_t approach = std::min(t, kStopTime);
    SetBoatPosition(scene, 2 * approach - 700, approach - 500);
  } else {
    scene->water->posY = 915 - 2 * t;
  }
}

void ReleaseOnAbort() {
  const BoatOnWaterScene* scene = sceneOnScreen;
  std::free(BackBuffer);
  BackBuffer = nullptr;
  std::free(scene->waterTexture);
  std::free(scene->hullTexture);
  std::free(scene->sailTexture);
  std::free(ZBuf);
  ZBuf = nullptr;
  FreeObject3D(scene->water);
  FreeObject3D(scene->hull);
  FreeObject3D(scene->sail);
}

}  // namespace

void FlattenWater(Object3D* water) {
  for (int32_t i = 0; i < water->vertexCount; ++i) water->vertices[i].modelZ = 0;
  RotateObject3D(water, 256, 512, 0);
  SaveBaseObject3D(water);
  BakeObject3D(water);
}

void PlaceBoatPart(Object3D* object) {
  RotateObject3D(object, 768, 0, 0);
  OffsetObject3D(object, -100, 0, -5);
  SaveBaseObject3D(object);
  BakeObject3D(object);
  RotateObject3D(object, 0, 0, 1004);
  OffsetObject3D(object, -100, 0, -5);
  SaveBaseObject3D(object);
  BakeObject3D(object);
}

// The table holds 2680 entries, ten periods and a bit; a time beyond 640,
// which only a frame longer than 270 refreshes could bring, is folded back
// by whole periods instead of reading past the table.
int32_t BoatRoll(int32_t t) {
  const auto index = static_cast<int32_t>(4 * int64_t{t} % 2560);
  return static_cast<int32_t>(static_cast<double>(WaveTable256[index]) * 15.0f + 20.0f);
}

void SetUpBoatOnWater(BoatOnWaterScene* scene) {
  *scene = BoatOnWaterScene{};
  scene->water = BuildObject3D(DomeMesh, 0, 0, 0);
  CentreObject3D(scene->water);
  ScaleObject3D(scene->water, 3.4f, 2.4f, 3.4f);
  scene->hull = BuildObject3D(HullMesh, 0, 0, -500);
  ScaleObject3D(scene->hull, 0.2f, 0.2f, 0.2f);
  scene->sail = BuildObject3D(SailMesh, 0, 0, -500);
  ScaleObject3D(scene->sail, 0.2f, 0.2f, 0.2f);
  ClearScreen();
  FillSinTable();
  FillWaveTables();
  std::memset(ZBuf, 0, kFrameBytes * sizeof(int32_t));
  ZBase = 0;
  // Colour 0 is black until the sail picture brings the palette, whose entry
  // 0 is the colour the depth cue fades to.
  SetDacEntry(0, 0, 0, 0);
  scene->water->posY = -50;
  std::memset(BackBuffer, 0, kFrameBytes);
  FlattenWater(scene->water);
  PlaceBoatPart(scene->hull);
  PlaceBoatPart(scene->sail);
  scene->waterTexture = LoadPicture("PICS\\water256.pcx", kTextureBytes, nullptr);
  scene->hullTexture = LoadPicture("PICS\\boattxt.pcx", kTextureBytes, nullptr);
  uint8_t* palette = nullptr;
  scene->sailTexture = LoadPicture("PICS\\sailbw.pcx", kTextureBytes, &palette);
  SetPalette(palette);
  std::free(palette);
  scene->hull->posY = scene->sail->posY = -45;
  scene->hull->posX = scene->sail->posX = -700;
  FrameCounter = 0;
}

int32_t DrawBoatOnWaterFrame(BoatOnWaterScene* scene) {
  sceneOnScreen = scene;
  AbortDemo(0, ReleaseOnAbort);
  const auto t = static_cast<int32_t>(static_cast<uint32_t>(FrameCounter.load()) / 3);
  SlideTextureUp(scene->waterTexture);
  MoveBoatOrWater(scene, t);
  WaveObject3D(scene->water, t);
  RotateObject3D(scene->water, 0, 0, 0);
  ProjectObject3D(scene->water);
  const int32_t roll = BoatRoll(t);
  RotateObject3D(scene->hull, 0, 0, roll);
  ProjectObject3D(scene->hull);
  RotateObject3D(scene->sail, 0, 0, roll);
  ProjectObject3D(scene->sail);
  // The clear, the water, the hull and the sail in one pass of bands.
  FrameFill fill;
  fill.background = ClearFrameRows;
  fill.objects[0] = scene->water, fill.textures[0] = scene->waterTexture;
  fill.objects[1] = scene->hull, fill.textures[1] = scene->hullTexture;
  fill.objects[2] = scene->sail, fill.textures[2] = scene->sailTexture;
  fill.count = 3;
  if (!DrawingUnseen()) DrawFrameDepthCued(fill);
  PresentFrameInBands(BackBuffer);
  ZBase += kZBaseStep;
  return t;
}

void ReleaseBoatOnWater(BoatOnWaterScene* scene) {
  std::free(scene->sailTexture);
  std::free(scene->hullTexture);
  std::free(scene->waterTexture);
  FreeObject3D(scene->water);
  FreeObject3D(scene->hull);
  FreeObject3D(scene->sail);
  *scene = BoatOnWaterScene{};
  sceneOnScreen = nullptr;
}

void BoatOnWater() {
  BoatOnWaterScene scene;
  SetUpBoatOnWater(&scene);
  int32_t t;
  do t = DrawBoatOnWaterFrame(&scene);
  while (t < kLastTime);
  ReleaseBoatOnWater(&scene);
}
