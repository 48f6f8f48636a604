/*
 * Chooses one palette for a group of paintings, then maps each of them onto it with dithering.
 */
#include "tools/artgen/painting.h"

#include "tools/artgen/quantize.h"

namespace artgen {

namespace {
constexpr float kDither = 0.85f;  // a touch less than full, so flat areas stay calm
}

std::vector<Picture> QuantisePaintings(Palette palette, int first, int count,
                                       const std::vector<const RgbImage*>& paintings) {
  palette[0] = palette[1] = palette[2] = 0;
  QuantizeInto(palette, first, count, paintings);
  std::vector<Picture> pictures;
  // Mapping starts at entry 1, so ramps below first can be used too: first 89 and count 167 give
  // entries 1 to 255.
  for (const RgbImage* painting : paintings)
    pictures.push_back(Reduce(*painting, palette, 1, first + count - 1, kDither));
  return pictures;
}

Picture QuantisePainting(const RgbImage& painting) {
  return QuantisePaintings(Palette{}, 1, 255, {&painting}).front();
}

}  // namespace artgen
