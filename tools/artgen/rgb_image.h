// True-colour canvas that the pictures are painted on before they are
// reduced to 256 colours. Components are 0..1 in display (sRGB) space.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace artgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, float t);  // a at t = 0, b at t = 1
Rgb Scale(Rgb a, float s);
Rgb Add(Rgb a, Rgb b);
Rgb Hex(unsigned rgb);  // 0xRRGGBB

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row-major
  Rgb& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

RgbImage MakeRgbImage(int width, int height, Rgb fill = {});

// A colour ramp through stops at positions 0..1 in increasing order.
struct GradientStop {
  float at;
  Rgb colour;
};
using Gradient = std::vector<GradientStop>;

Rgb SampleGradient(const Gradient& gradient, float t);  // clamps t to the ends

// Rows y0..y1-1 take the gradient from its start (y0) to its end (y1).
void FillRows(RgbImage& image, int y0, int y1, const Gradient& gradient);

// Coverage per pixel, 0..1, the same size as the canvas it is painted on.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> cover;
  float At(int x, int y) const { return cover[size_t(y) * width + x]; }
};

Mask MakeMask(int width, int height);

// Blends the colour over the canvas by the mask's coverage times opacity.
void Paint(RgbImage& image, const Mask& mask, Rgb colour, float opacity = 1);

// As Paint, with the colour chosen per pixel.
template <typename ColourAt>
void PaintWith(RgbImage& image, const Mask& mask, ColourAt colourAt, float opacity = 1) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float a = mask.At(x, y) * opacity;
      if (a > 0) image.At(x, y) = Mix(image.At(x, y), colourAt(x, y), a);
    }
}

}  // namespace artgen
