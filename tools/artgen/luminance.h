// Relative luminance of display colours, and colours moved to a given
// luminance with their hue and saturation kept: colour cycles that must not
// flash are designed at a luminance that changes little.
#pragma once
#include "tools/artgen/rgb_image.h"

namespace artgen {

// 0.2126 R + 0.7152 G + 0.0722 B of the colour in linear light, 0..1.
float RelativeLuminance(Rgb colour);
// The colour with its linear components scaled to the given luminance
// (mixed toward white where a component would pass 1).
Rgb WithLuminance(Rgb colour, float luminance);

}  // namespace artgen
