// Colour reduction of true-colour paintings to the 256-colour palettes of
// the show: a median-cut palette refined by a few k-means rounds, and a
// mapping with optional Floyd-Steinberg error diffusion so that gradients
// do not band.
#pragma once
#include <vector>

#include "tools/artgen/picture.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

// Fills palette entries first .. first + count - 1 with colours chosen for
// all the images together (pictures that share one palette). Other entries
// are left as they are.
void QuantizeInto(Palette& palette, int first, int count,
                  const std::vector<const RgbImage*>& images);

// The index of the nearest palette entry among first .. first + count - 1.
int NearestEntry(const Palette& palette, int first, int count, Rgb colour);

// Maps every pixel to an entry in first .. first + count - 1; dither 0 is
// plain nearest colour, 1 full error diffusion.
Picture Reduce(const RgbImage& image, const Palette& palette, int first, int count, float dither);

}  // namespace artgen
