// The boat on water: a textured hull and sail sail in from the far left over
// a rippling, depth-cued water disc and leave on the right; then the water
// sinks. ESC ends the program with exit code 0.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"

struct BoatOnWaterScene {
  Object3D* water;  // DomeMesh flattened into a disc about 680 wide and 480 deep
  Object3D* hull;
  Object3D* sail;
  uint8_t* waterTexture;  // 256 x 256, slides up one row per frame
  uint8_t* hullTexture;
  uint8_t* sailTexture;
};

// Flattens the centred, scaled dome into the water disc and lays it down;
// both steps become the model shape.
void FlattenWater(Object3D* water);
// Stands a built (and scaled) hull or sail upright, then tilts it 20 units
// short of a full turn about z; both steps become the model shape.
void PlaceBoatPart(Object3D* object);

// The boat's rocking about z at time t: 5 to 35, period 64. Needs the wave
// tables filled.
int32_t BoatRoll(int32_t t);

// Builds, places and loads everything; ends with FrameCounter at 0.
void SetUpBoatOnWater(BoatOnWaterScene* scene);
// One frame, from the ESC poll to the presentation. Returns its time t.
int32_t DrawBoatOnWaterFrame(BoatOnWaterScene* scene);
void ReleaseBoatOnWater(BoatOnWaterScene* scene);

// The whole scene: until t reaches 550 (1650 refreshes).
void BoatOnWater();
