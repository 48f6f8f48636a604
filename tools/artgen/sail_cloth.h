// The canvas of the 3D boat's sail over the 256 x 256 texture that the
// sail mesh maps (texU 3..250 aft to fore, texV 14..200 yard to foot).
#pragma once
#include <cstdint>

#include "tools/artgen/ramp.h"

namespace artgen {

// Sailcloth as it is sewn on a square sail: cloths running from the yard to
// the foot with doubled seams between them, unlike the planks that run
// along the hull, a fine weave, a soft belly that is lightest in the middle
// of the sail, a hem at the head and the foot, and a row of reef points.
// 0 dark, 1 light.
Field SailCloth(uint32_t seed);

}  // namespace artgen
