// One image of all the pictures side by side, each scaled into a cell and
// named under it, for the documentation.
#pragma once
#include <vector>

#include "tools/artgen/artwork.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

RgbImage ContactSheet(const std::vector<ArtFile>& files);

}  // namespace artgen
