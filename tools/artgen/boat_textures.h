// The boat's two materials as brightness fields over the 256 x 256 texture
// that the hull and sail meshes map: planked wood for the hull (texV 28 to
// 232 in use) and sewn canvas for the sail (texU 3 to 250, texV 14 to 200).
// Each scene colours them through its own palette.
#pragma once
#include <cstdint>

#include "tools/artgen/ramp.h"

namespace artgen {

constexpr int kTextureSize = 256;

// Planks run along texU; seams, butt joints, grain and nail heads. 0 dark, 1 light.
Field PlankField(uint32_t seed);

// Panels sewn along texU with doubled seams, the weave, a reinforced edge
// and a soft billow. 0 dark, 1 light.
Field CanvasField(uint32_t seed);

}  // namespace artgen
