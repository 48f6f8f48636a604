/*
 * Measures and sets luminance in linear light, where components can be weighted and scaled, then
 * converts the result back to display space.
 */
#include "tools/artgen/luminance.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

float ToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToDisplay(float l) {
  return l <= 0.0031308f ? 12.92f * l : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}
float Luminance(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

}  // namespace

float RelativeLuminance(Rgb c) { return Luminance(ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)); }

Rgb WithLuminance(Rgb colour, float luminance) {
  const float r = ToLinear(colour.r), g = ToLinear(colour.g), b = ToLinear(colour.b);
  // The floor keeps black from dividing by zero; black stays black here and becomes a grey through
  // the white mix below.
  const float k = luminance / std::max(Luminance(r, g, b), 1e-6f);
  float lr = std::min(r * k, 1.0f), lg = std::min(g * k, 1.0f), lb = std::min(b * k, 1.0f);
  // A component held at 1 leaves the colour short of the luminance: the rest
  // comes from mixing toward white.
  const float reached = Luminance(lr, lg, lb);
  if (reached < luminance) {
    // Mixing moves luminance in a straight line from reached to 1, so reaching 0.7 from 0.4 takes
    // w = 0.5.
    const float w = (luminance - reached) / std::max(1 - reached, 1e-6f);
    lr += w * (1 - lr), lg += w * (1 - lg), lb += w * (1 - lb);
  }
  return {ToDisplay(lr), ToDisplay(lg), ToDisplay(lb)};
}

}  // namespace artgen
