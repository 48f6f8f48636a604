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
  for (int32_t k = 0; k < fill.count; ++k) {
    const Object3D& object = *fill.objects[k];
    for (int32_t i = 0; i < object.faceCount; ++i) {
      BinnedFace face = {&object.faces[i], fill.textures[k], 0, 0, 0};
      if (!FaceRows(object.faces[i], &face.top, &face.bottom)) continue;
      face.rowWeight = FaceRowWeight(object.faces[i]);
      bins.faces.push_back(face);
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
  for (const BinnedFace& face : bins.faces) {
    crossing[face.top] += face.rowWeight;
    crossing[face.bottom + 1] -= face.rowWeight;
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
