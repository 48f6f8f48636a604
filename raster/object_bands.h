// Drawing every face of an object, in array order, shared out in bands of
// rows among the fill threads: each band walks all the faces clipped to its
// rows, so every pixel sees the faces in the same order as a single walk.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"
#include "raster/row_bands.h"
#include "raster/triangle_walker.h"

struct ObjectFill {
  const Object3D* object;
  const uint8_t* texture;
};

template <SpanWriter Span>
void DrawObjectBand(const void* pass, int32_t first, int32_t last) {
  const auto& fill = *static_cast<const ObjectFill*>(pass);
  const RowBand band = {first, last};
  for (int32_t i = 0; i < fill.object->faceCount; ++i)
    WalkTriangle<Span>(fill.texture, fill.object->faces[i], band);
}

template <SpanWriter Span>
void DrawObjectInBands(const Object3D* object, const uint8_t* texture) {
  const ObjectFill fill = {object, texture};
  DrawInBands(kLastFilledRow + 1, DrawObjectBand<Span>, &fill);
}
