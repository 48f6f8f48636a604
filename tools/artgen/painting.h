// From a true-colour painting to a picture of the show: a palette chosen for
// the paintings together, entry 0 kept black, pixels mapped with error
// diffusion so skies and seas keep their gradients.
#pragma once
#include <vector>

#include "tools/artgen/picture.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

constexpr int kSlideWidth = 640;
constexpr int kSlideHeight = 300;

// Chooses entries first .. first + count - 1 for all the paintings, keeping
// the rest of the palette as given, and maps each painting onto entries
// 1 .. first + count - 1 (entry 0 stays black and unused).
std::vector<Picture> QuantisePaintings(Palette palette, int first, int count,
                                       const std::vector<const RgbImage*>& paintings);

// A single painting with a palette of its own: entry 0 black, 1..255 chosen.
Picture QuantisePainting(const RgbImage& painting);

}  // namespace artgen
