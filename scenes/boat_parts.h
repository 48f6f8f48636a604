// The small textured boat that sails over the two picture scenes: a hull and
// a sail built from the embedded meshes, drawn with the depth-buffered filler.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"
#include "raster/frame_fill.h"

struct SmallBoat {
  Object3D* hull;
  Object3D* sail;
  uint8_t* hullTexture;  // 256 x 256
  uint8_t* sailTexture;  // 256 x 256
};

// Builds the two objects at the origin, scaled by 0.4: the sail is centred
// before scaling, the hull after.
void BuildSmallBoat(SmallBoat* boat);
// Stands one object upright (a three-quarter turn about x) and turns it to
// face away (a half turn about y), then shifts it by (dx, 0, dz); each step
// becomes the new model shape.
void StandBoatUpright(Object3D* object, int32_t dx, int32_t dz);
// Loads the sail texture, then the hull texture. The sail's palette is
// freed; the hull's is handed to `hullPalette`, or freed when it is null.
void LoadSmallBoatTextures(SmallBoat* boat, const char* sailName, const char* hullName,
                           uint8_t** hullPalette);
// The same position for both objects.
void PlaceSmallBoat(SmallBoat* boat, int32_t x, int32_t y, int32_t z);
// Moves both objects by (dx, 0, dz).
void MoveSmallBoat(SmallBoat* boat, int32_t dx, int32_t dz);
// Rotates both objects by `turn` about y, projects them and draws the hull,
// then the sail, into BackBuffer.
void DrawSmallBoat(const SmallBoat* boat, int32_t turn);
// The same over a background, in one pass of bands with it: `fill` names
// the background, and its objects become the hull and the sail. A frame
// that goes unseen is not drawn.
void DrawSmallBoatOver(const SmallBoat* boat, int32_t turn, FrameFill fill);
// Frees the textures, then the hull and the sail.
void FreeSmallBoat(SmallBoat* boat);
