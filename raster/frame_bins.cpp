#include "raster/frame_bins.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kFrameBandsPerThread = 2;
FrameBins frameBins;

}  // namespace

FrameBins& FrameBinsOf(const FrameFill& fill) {
  FrameBins& bins = frameBins;
  bins.faces.clear();
  bins.rowWeights.clear();
  for (int32_t k = 0; k < fill.count; ++k) {
    const Object3D& object = *fill.objects[k];
    for (int32_t i = 0; i < object.faceCount; ++i) {
      int32_t top, bottom;
      if (!FaceRows(object.faces[i], &top, &bottom)) continue;
      const auto place = static_cast<uint32_t>(i) << 2 | static_cast<uint32_t>(k);
      bins.faces.push_back({place, static_cast<int16_t>(top), static_cast<int16_t>(bottom)});
      bins.rowWeights.push_back(FaceRowWeight(object.faces[i]));
    }
  }
  CutBands(bins, fill.background ? fill.backgroundWeight : 0);
  return bins;
}

void CutBands(FrameBins& bins, int32_t backgroundWeight) {
  std::fill(std::begin(bins.weight), std::end(bins.weight), backgroundWeight);
  // A running sum: a face's row weight added where it starts, taken off
  // after it ends. Its set-up falls on its first row.
  int64_t crossing[kFillRows + 1] = {};
  for (size_t f = 0; f < bins.faces.size(); ++f) {
    const BinnedFace& face = bins.faces[f];
    crossing[face.top] += bins.rowWeights[f];
    crossing[face.bottom + 1] -= bins.rowWeights[f];
    bins.weight[face.top] += kFaceSetUpPixels;
  }
  int64_t total = 0, active = 0;
  for (int32_t r = 0; r < kFillRows; ++r) {
    active += crossing[r];
    bins.weight[r] += active;
    total += bins.weight[r];
  }
  // Fewer bands than a plain pass has: a face that reaches several bands is
  // set up in each, and the weights already even out the bands' work. The
  // pool's other bands are left empty.
  bins.bands = BandCount();
  bins.light = total < kLightPassWeight;
  const int32_t sharing = bins.light ? LightPassThreads() : BandThreads();
  const int32_t used = std::min(bins.bands, sharing * kFrameBandsPerThread);
  bins.starts[0] = 0;
  int64_t sum = 0;
  int32_t band = 1;
  for (int32_t r = 0; r < kFillRows && band < used; ++r) {
    sum += bins.weight[r];
    while (band < used && sum * used >= total * band) bins.starts[band++] = r + 1;
  }
  while (band <= bins.bands) bins.starts[band++] = kFillRows;
}
