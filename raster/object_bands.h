// Drawing the faces of a frame, in array order, shared out in bands of rows
// among the fill threads. Each band walks only the faces that reach its rows,
// clipped to them, so every pixel sees the faces in the same order as a
// single walk. The rows each face can reach are found once per frame, on
// the caller, into a short list that each band reads to pick its faces.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"
#include "raster/frame_bins.h"
#include "raster/frame_fill.h"
#include "raster/row_bands.h"
#include "raster/triangle_walker.h"

struct BinnedPass {
  const FrameFill* fill;
  const FrameBins* bins;
};

template <SpanWriter Span>
void DrawBinnedBand(const void* data, int32_t first, int32_t last) {
  const auto& pass = *static_cast<const BinnedPass*>(data);
  if (pass.fill->background) pass.fill->background(pass.fill->backgroundData, first, last);
  const RowBand rows = {first, last};
  const FrameFill& fill = *pass.fill;
  for (const BinnedFace& face : pass.bins->faces)
    if (face.bottom >= first && face.top <= last)
      WalkTriangle<Span>(fill.textures[BinnedObject(face)],
                         fill.objects[BinnedObject(face)]->faces[BinnedIndex(face)], rows);
}

template <SpanWriter Span>
void DrawFrameInBands(const FrameFill& fill) {
  if (BandCount() == 1) {
    if (fill.background) fill.background(fill.backgroundData, 0, kFillRows - 1);
    for (int32_t k = 0; k < fill.count; ++k)
      for (int32_t i = 0; i < fill.objects[k]->faceCount; ++i)
        WalkTriangle<Span>(fill.textures[k], fill.objects[k]->faces[i]);
    return;
  }
  FrameBins& bins = FrameBinsOf(fill);
  const BinnedPass pass = {&fill, &bins};
  DrawInBandsAt(bins.starts, DrawBinnedBand<Span>, &pass, bins.light);
}

// One object, with no background.
template <SpanWriter Span>
void DrawObjectInBands(const Object3D* object, const uint8_t* texture) {
  FrameFill fill;
  fill.objects[0] = object;
  fill.textures[0] = texture;
  fill.count = 1;
  DrawFrameInBands<Span>(fill);
}
