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

// A face of the fill, named by its object and its place there. The caller
// writes the list every frame over the lines each band read the frame
// before, so it is kept to 8 bytes a face, each written whole: a store that
// first reads the line back waits for it to come from another core.
struct BinnedFace {
  uint32_t place;       // the face's index in its object's faces times 4, plus the object's
  int16_t top, bottom;  // the rows it may write, within 0..kLastFilledRow
};
inline uint32_t BinnedObject(const BinnedFace& face) { return face.place & 3; }
inline uint32_t BinnedIndex(const BinnedFace& face) { return face.place >> 2; }
static_assert(kMostFrameObjects <= 4 && sizeof(BinnedFace) == 8);

// What one row of a face costs to walk, counted in pixels written: a fixed
// part for stepping its ends and calling the span writer, and about half the
// columns its corners span within the frame, a triangle's mean width. A
// band of a few wide faces near the eye costs as much as one of many small
// ones further off, and counting faces alone left it twice as long.
// Sorting its corners and finding its edges' steps costs a face about as
// much again as a few rows.
inline constexpr int32_t kFaceRowPixels = 8;
inline constexpr int32_t kFaceSetUpPixels = 32;
inline int32_t FaceRowWeight(const Face3D& face) {
  const Vertex3D &a = *face.vertexA, &b = *face.vertexB, &c = *face.vertexC;
  const int32_t left = std::max(std::min({a.screenX, b.screenX, c.screenX}), 0);
  const int32_t right = std::min({std::max({a.screenX, b.screenX, c.screenX}), 640});
  return kFaceRowPixels + std::max(right - left, 0) / 2;
}

// One frame's bands: where each starts, and the faces.
struct FrameBins {
  std::vector<BinnedFace> faces;    // every face that can write a row, in order
  std::vector<int32_t> rowWeights;  // each one's FaceRowWeight, read by the caller alone
  int32_t starts[kMostBands + 1];
  int64_t weight[kFillRows];
  int32_t bands;
  bool light;  // little enough work that waking the sleeping workers does not pay
};

// A pass lighter than this many pixels (see FaceRowWeight) takes a few tens
// of microseconds on one thread: about what it takes to wake a worker.
inline constexpr int64_t kLightPassWeight = 50000;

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
// background's cost plus the row weight of each face that crosses it.
void CutBands(FrameBins& bins, int32_t backgroundWeight);
// The faces of the fill that can write a row, and the bands cut for them.
FrameBins& FrameBinsOf(const FrameFill& fill);
