/*
 * Mixes, samples and paints float colours without limiting the components, so sums above 1 stay as
 * they are until a later step clamps them. FillRows takes its colours from SampleGradient, and
 * Paint hands a constant colour to PaintWith.
 */
#include "tools/artgen/rgb_image.h"

#include <algorithm>

namespace artgen {

Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

Rgb Hex(unsigned rgb) {
  return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
          float(rgb & 0xFF) / 255.0f};
}

RgbImage MakeRgbImage(int width, int height, Rgb fill) {
  return RgbImage{width, height, std::vector<Rgb>(size_t(width) * height, fill)};
}

Rgb SampleGradient(const Gradient& gradient, float t) {
  // The gradient needs at least one stop, since front() and back() are read unchecked.
  if (t <= gradient.front().at) return gradient.front().colour;
  for (size_t i = 1; i < gradient.size(); ++i) {
    const GradientStop& a = gradient[i - 1];
    const GradientStop& b = gradient[i];
    // The floor of 1e-6 keeps two stops at the same position from dividing by zero.
    if (t <= b.at) return Mix(a.colour, b.colour, (t - a.at) / std::max(b.at - a.at, 1e-6f));
  }
  return gradient.back().colour;
}

void FillRows(RgbImage& image, int y0, int y1, const Gradient& gradient) {
  for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
    // t counts from the unclipped y0, so clipping at the image edge does not shift the gradient.
    // With y0 0 and y1 196, row 195 gets t = 1.
    const Rgb colour = SampleGradient(gradient, float(y - y0) / float(std::max(y1 - y0 - 1, 1)));
    for (int x = 0; x < image.width; ++x) image.At(x, y) = colour;
  }
}

Mask MakeMask(int width, int height) {
  return Mask{width, height, std::vector<float>(size_t(width) * height, 0.0f)};
}

void Paint(RgbImage& image, const Mask& mask, Rgb colour, float opacity) {
  PaintWith(
      image, mask, [&](int, int) { return colour; }, opacity);
}

}  // namespace artgen
