// Palettes built as ramps, and pictures painted directly in ramp positions.
// Textures and colour cycles are scalar fields (brightness of wood, height
// of water, a position in a colour cycle), so they are drawn straight into a
// run of palette entries instead of being quantised from true colour.
#pragma once
#include <cstddef>
#include <vector>

#include "tools/artgen/picture.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

// One float per pixel, row-major.
struct Field {
  int width = 0;
  int height = 0;
  std::vector<float> value;
  float& At(int x, int y) { return value[size_t(y) * width + x]; }
  float At(int x, int y) const { return value[size_t(y) * width + x]; }
};

Field MakeField(int width, int height, float fill = 0);

// Entries first..last take the gradient sampled evenly, first at 0 and last
// at 1. A gradient whose stops never decrease in any component gives a ramp
// that never decreases in any component.
void FillRamp(Palette& palette, int first, int last, const Gradient& gradient);

// Entry as a colour, components 0..1.
Rgb EntryColour(const Palette& palette, int index);
void SetEntry(Palette& palette, int index, Rgb colour);

// Maps t = 0..1 of every pixel onto entries first..last, diffusing the
// rounding error to the neighbours (dither 1; 0 rounds each pixel alone) so
// that slow gradients do not band. Long ramps need little: a texture that a
// scene magnifies shows the diffusion as grain.
Picture ShadeRamp(const Field& field, const Palette& palette, int first, int last,
                  float dither = 1);

// Colours a field of t = 0..1 through a gradient, for pictures that are then
// quantised with others.
RgbImage ColourField(const Field& field, const Gradient& gradient);

}  // namespace artgen
