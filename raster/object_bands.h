// Drawing the faces of a frame, in array order, shared out in bands of rows
// among the fill threads. Each band walks only the faces that reach its rows,
// clipped to them, so every pixel sees the faces in the same order as a
// single walk. The rows each face can reach are found once per frame, on
// the caller, into a short list that each band reads to pick its faces.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine3d/object3d.h"
#include "raster/frame_fill.h"
#include "raster/row_bands.h"
#include "raster/triangle_walker.h"

inline constexpr int32_t kFillRows = 300;  // the rows a frame's background covers

struct BinnedFace {
  const Face3D* face;
  const uint8_t* texture;
  int32_t top, bottom;  // the rows it may write, within 0..kLastFilledRow
};

// One frame's bands: where each starts, and the faces.
struct FrameBins {
  std::vector<BinnedFace> faces;  // every face that can write a row, in order
  int32_t starts[kMostBands + 1];
  int32_t weight[kFillRows];
  int32_t bands;
};

// The rows a face can write, or false when the walk would write none.
inline bool FaceRows(const Face3D& face, int32_t* top, int32_t* bottom) {
  const Vertex3D &a = *face.vertexA, &b = *face.vertexB, &c = *face.vertexC;
  if (RejectFace(a, b, c)) return false;
  const int32_t low = std::min({a.screenY, b.screenY, c.screenY});
  const int32_t high = std::max({a.screenY, b.screenY, c.screenY});
  if (low == high) return false;
  *top = std::max(low, 0);
  *bottom = std::min<int32_t>(high, kLastFilledRow);
  return true;
}

// Cuts the bands so each carries about the same weight: a row weighs the
// background's cost plus one for each face that crosses it.
void CutBands(FrameBins& bins, int32_t backgroundWeight);
// The faces of the fill that can write a row, and the bands cut for them.
FrameBins& FrameBinsOf(const FrameFill& fill);

struct BinnedPass {
  const FrameFill* fill;
  const FrameBins* bins;
};

template <SpanWriter Span>
void DrawBinnedBand(const void* data, int32_t first, int32_t last) {
  const auto& pass = *static_cast<const BinnedPass*>(data);
  if (pass.fill->background) pass.fill->background(pass.fill->backgroundData, first, last);
  const RowBand rows = {first, last};
  for (const BinnedFace& face : pass.bins->faces)
    if (face.bottom >= first && face.top <= last)
      WalkTriangle<Span>(face.texture, *face.face, rows);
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
  DrawInBandsAt(bins.starts, DrawBinnedBand<Span>, &pass);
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
