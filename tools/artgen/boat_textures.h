// The boat's two materials as brightness fields over the 256 x 256 texture
// that the hull and sail meshes map, each scene colouring them through its
// own palette. The hull's texV runs from the stern (row 28) to the bow (row
// 232) and its texU round the girth, gunwale (0) over the keel (128) to
// gunwale (255), so its planks run down the texture. The sail's texU runs
// from the aft edge (3) to the fore edge (250) and its texV from the yard
// (14) down to the foot (200).
#pragma once
#include <cstdint>

#include "tools/artgen/ramp.h"

namespace artgen {

constexpr int kTextureSize = 256;

// The boat's colours, dark to light, as the slides paint it: an oiled brown
// hull and cream canvas. Scenes that show the boat in plain colours shade
// the two fields through these.
extern const Gradient kBoatWood;
extern const Gradient kBoatCanvas;

// Strakes run along texV; seams, butt joints, grain and nail heads. 0 dark, 1 light.
Field PlankField(uint32_t seed);

// Cloths sewn across the sail with doubled seams, the weave, the boltrope
// round the edge, a row of reef points and a soft billow. 0 dark, 1 light.
Field CanvasField(uint32_t seed);

// Distance in texels from (u, v) to the nearest edge of the sail's outline.
float SailEdgeDistance(float u, float v);

}  // namespace artgen
