/*
 * Builds, poses, textures, moves and draws a boat made of two separate 3D objects, which stay
 * together because placing, moving and drawing treat both alike. A caller builds the boat, stands
 * each object upright and loads the textures before the first draw. Posing rewrites the model
 * shape itself; drawing turns that shape by an absolute angle and projects it for the filler.
 */
#include "scenes/boat_parts.h"

#include <cstdlib>
#include <initializer_list>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"
#include "image/pcx.h"
#include "platform/seek.h"
#include "raster/frame_fill.h"

namespace {

constexpr float kBoatScale = 0.4f;
constexpr int32_t kTextureBytes = 65536;

}  // namespace

void BuildSmallBoat(SmallBoat* boat) {
  boat->sail = BuildObject3D(SailMesh, 0, 0, 0);
  CentreObject3D(boat->sail);
  ScaleObject3D(boat->sail, kBoatScale, kBoatScale, kBoatScale);
  boat->hull = BuildObject3D(HullMesh, 0, 0, 0);
  ScaleObject3D(boat->hull, kBoatScale, kBoatScale, kBoatScale);
  CentreObject3D(boat->hull);
}

// The first bake makes the upright shape the model, so the half turn works on the standing object.
// The shift is baked in last, so a later turn swings the object around the point it was shifted
// from.
void StandBoatUpright(Object3D* object, int32_t dx, int32_t dz) {
  RotateObject3D(object, 768, 0, 0);
  SaveBaseObject3D(object);
  BakeObject3D(object);
  RotateObject3D(object, 0, 512, 0);
  OffsetObject3D(object, dx, 0, dz);
  SaveBaseObject3D(object);
  BakeObject3D(object);
}

void LoadSmallBoatTextures(SmallBoat* boat, const char* sailName, const char* hullName,
                           uint8_t** hullPalette) {
  boat->sailTexture = LoadPicture(sailName, kTextureBytes, nullptr);
  boat->hullTexture = LoadPicture(hullName, kTextureBytes, hullPalette);
}

void PlaceSmallBoat(SmallBoat* boat, int32_t x, int32_t y, int32_t z) {
  for (Object3D* object : {boat->hull, boat->sail}) {
    object->posX = x;
    object->posY = y;
    object->posZ = z;
  }
}

void MoveSmallBoat(SmallBoat* boat, int32_t dx, int32_t dz) {
  for (Object3D* object : {boat->hull, boat->sail}) {
    object->posX += dx;
    object->posZ += dz;
  }
}

void DrawSmallBoat(const SmallBoat* boat, int32_t turn) { DrawSmallBoatOver(boat, turn, {}); }

void DrawSmallBoatOver(const SmallBoat* boat, int32_t turn, FrameFill fill) {
  RotateObject3D(boat->hull, 0, turn, 0);
  ProjectObject3D(boat->hull);
  RotateObject3D(boat->sail, 0, turn, 0);
  ProjectObject3D(boat->sail);
  // Both objects are already turned and projected here, so an unseen frame skips only the filling.
  if (DrawingUnseen()) return;
  fill.objects[0] = boat->hull, fill.textures[0] = boat->hullTexture;
  fill.objects[1] = boat->sail, fill.textures[1] = boat->sailTexture;
  fill.count = 2;
  DrawFrameTextured(fill);
}

void FreeSmallBoat(SmallBoat* boat) {
  std::free(boat->sailTexture);
  std::free(boat->hullTexture);
  FreeObject3D(boat->hull);
  FreeObject3D(boat->sail);
  *boat = SmallBoat{};
}
