/*
 * Moves between float colours and palette bytes, and turns scalar fields into pictures. FillRamp
 * writes a run of entries through SetEntry, and ShadeRamp then stores indexes into such a run, so
 * the two need the same first and last. ShadeRamp copies the palette into its picture, so the
 * entries have to be filled before it is called. ColourField gives true colour instead, for a
 * later reduction.
 */
#include "tools/artgen/ramp.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Field MakeField(int width, int height, float fill) {
  return Field{width, height, std::vector<float>(size_t(width) * height, fill)};
}

void SetEntry(Palette& palette, int index, Rgb colour) {
  const float components[3] = {colour.r, colour.g, colour.b};
  for (int c = 0; c < 3; ++c)
    palette[size_t(index * 3 + c)] =
        uint8_t(std::lround(std::clamp(components[c], 0.0f, 1.0f) * 255.0f));
}

Rgb EntryColour(const Palette& palette, int index) {
  return {float(palette[size_t(index * 3)]) / 255.0f,
          float(palette[size_t(index * 3 + 1)]) / 255.0f,
          float(palette[size_t(index * 3 + 2)]) / 255.0f};
}

void FillRamp(Palette& palette, int first, int last, const Gradient& gradient) {
  // With first equal to last the span would be 0; using 1 avoids dividing by zero and gives that
  // single entry t = 0.
  const int span = std::max(last - first, 1);
  for (int i = first; i <= last; ++i)
    SetEntry(palette, i, SampleGradient(gradient, float(i - first) / float(span)));
}

Picture ShadeRamp(const Field& field, const Palette& palette, int first, int last, float dither) {
  Picture picture = MakePicture(field.width, field.height);
  picture.palette = palette;
  const float span = float(last - first);
  std::vector<float> error(size_t(field.width + 2) * 2, 0.0f);
  auto errorAt = [&](int row, int x) -> float& {
    return error[size_t(row & 1) * (field.width + 2) + x + 1];
  };
  for (int y = 0; y < field.height; ++y) {
    // The two error rows take turns, so the row below still holds old sums and must be cleared,
    // margins included, before this row adds to it.
    for (int x = -1; x <= field.width; ++x) errorAt(y + 1, x) = 0;
    const bool rightToLeft = (y & 1) != 0;  // serpentine order spreads the error evenly
    const int ahead = rightToLeft ? -1 : 1;
    for (int i = 0; i < field.width; ++i) {
      const int x = rightToLeft ? field.width - 1 - i : i;
      const float wanted = std::clamp(field.At(x, y), 0.0f, 1.0f) * span + errorAt(y, x);
      const float chosen = std::clamp(std::round(wanted), 0.0f, span);
      picture.pixels[size_t(y) * field.width + x] = uint8_t(first + int(chosen));
      // With span 10 and t 0.34, wanted is 3.4 and chosen 3, so e is 0.4 and the pixel ahead
      // receives 0.175.
      const float e = (wanted - chosen) * dither;
      errorAt(y, x + ahead) += e * (7.0f / 16);
      errorAt(y + 1, x - ahead) += e * (3.0f / 16);
      errorAt(y + 1, x) += e * (5.0f / 16);
      errorAt(y + 1, x + ahead) += e * (1.0f / 16);
    }
  }
  return picture;
}

RgbImage ColourField(const Field& field, const Gradient& gradient) {
  RgbImage image = MakeRgbImage(field.width, field.height);
  for (size_t i = 0; i < field.value.size(); ++i)
    image.pixels[i] = SampleGradient(gradient, field.value[i]);
  return image;
}

}  // namespace artgen
