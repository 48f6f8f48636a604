// The faces of one frame's pass and the bands cut for them: the rows each
// face can reach, found once per frame on the caller, and band boundaries
// that give each band about the same work.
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
