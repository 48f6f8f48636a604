// The scan-line walk that the three fillers share. A face is copied, sorted
// by row and split into a flat-top, a flat-bottom or a general triangle whose
// two row ends move down their edges in 24.8 fixed point; every row between
// them that lies in the walk's band of rows goes to the filler's span writer.
//
// The accumulators are 64-bit: a vertex just in front of the eye projects
// to columns far outside 32 bits once shifted left by 8, and the top-clip
// product of two 32-bit differences needs 63 bits. For every face whose
// values fit in 32 bits the results are those of 32-bit arithmetic.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"

// Writes row r between columns xa and xb; z is the depth viewZ + 400.
using SpanWriter = void (*)(const uint8_t* texture, int64_t xa, int64_t xb, int64_t r, int64_t za,
                            int64_t zb, int64_t ua, int64_t ub, int64_t va, int64_t vb);

// The last row any filler writes; rows below it stay as the scene left them.
inline constexpr int64_t kLastFilledRow = 280;

struct WalkCorner {
  int64_t x, y, z, u, v;  // screen column and row, depth, texel column and row
};

// The four interpolated quantities of one row end, or their steps per row.
struct WalkEnd {
  int64_t x, z, u, v;
};

inline bool RejectFace(const Vertex3D& a, const Vertex3D& b, const Vertex3D& c) {
  if (a.screenX < 0 && b.screenX < 0 && c.screenX < 0) return true;
  if (a.screenX > 640 && b.screenX > 640 && c.screenX > 640) return true;
  if (a.screenY < 0 && b.screenY < 0 && c.screenY < 0) return true;
  if (a.screenY > kLastFilledRow && b.screenY > kLastFilledRow && c.screenY > kLastFilledRow) {
    return true;
  }
  // A face that reaches behind the eye is dropped whole, never clipped.
  return a.viewZ > 256 || b.viewZ > 256 || c.viewZ > 256;
}

inline WalkCorner CornerOf(const Vertex3D& vertex) {
  return {vertex.screenX, vertex.screenY, int64_t{vertex.viewZ} + 400, vertex.texU, vertex.texV};
}

inline void SwapCorners(WalkCorner& p, WalkCorner& q) {
  WalkCorner kept = p;
  p = q;
  q = kept;
}

// Step per row of the edge from p down to q (q.y > p.y).
inline WalkEnd EdgeStep(const WalkCorner& p, const WalkCorner& q) {
  int64_t height = q.y - p.y;
  return {(q.x - p.x) * 256 / height, (q.z - p.z) * 256 / height, (q.u - p.u) * 256 / height,
          (q.v - p.v) * 256 / height};
}

// Value of one quantity where the edge from p (above row 0) crosses row 0.
// The quotient is whole, so the start carries no fraction.
inline int64_t ValueAtRow0(int64_t pValue, int64_t qValue, int64_t py, int64_t qy) {
  return ((qValue - pValue) * (0 - py) / (qy - py) + pValue) * 256;
}

// Where the edge from p to q starts: at p, or at row 0 when p lies above it.
inline WalkEnd EdgeStart(const WalkCorner& p, const WalkCorner& q) {
  if (p.y >= 0) return {p.x * 256, p.z * 256, p.u * 256, p.v * 256};
  return {ValueAtRow0(p.x, q.x, p.y, q.y), ValueAtRow0(p.z, q.z, p.y, q.y),
          ValueAtRow0(p.u, q.u, p.y, q.y), ValueAtRow0(p.v, q.v, p.y, q.y)};
}

inline void Advance(WalkEnd& end, const WalkEnd& step) {
  end.x += step.x;
  end.z += step.z;
  end.u += step.u;
  end.v += step.v;
}

// Rows first..last, both included; the first end is passed to the span
// writer as its a end. Both ends keep what they reached.
// Where `rows` calls of Advance take one quantity, in one step: the
// arithmetic wraps as the additions would, so the value is the same.
inline int64_t AdvancedBy(int64_t value, int64_t step, int64_t rows) {
  return static_cast<int64_t>(static_cast<uint64_t>(value) +
                              static_cast<uint64_t>(step) * static_cast<uint64_t>(rows));
}

inline void AdvanceRows(WalkEnd& end, const WalkEnd& step, int64_t rows) {
  end.x = AdvancedBy(end.x, step.x, rows);
  end.z = AdvancedBy(end.z, step.z, rows);
  end.u = AdvancedBy(end.u, step.u, rows);
  end.v = AdvancedBy(end.v, step.v, rows);
}

// The rows one walk may write: a band of the frame, or all of it. A row
// outside the band is stepped over, not drawn, so every row a band draws
// gets the values the whole walk gives it.
struct RowBand {
  int64_t first, last;
};
inline constexpr RowBand kAllRows = {0, kLastFilledRow};

// Rows first..last, both included, as far as they lie in the band; the first
// end is passed to the span writer as its a end. Both ends keep what they
// reached: every row above the band and every row drawn. Rows below the band
// need not be stepped over, since no later part of the walk draws in it.
template <SpanWriter Span>
inline void WalkRows(const uint8_t* texture, RowBand band, int64_t first, int64_t last, WalkEnd& a,
                     const WalkEnd& da, WalkEnd& b, const WalkEnd& db) {
  const int64_t from = first > band.first ? first : band.first;
  const int64_t to = last < band.last ? last : band.last;
  if (from > to) {
    const int64_t rows = last >= first ? last - first + 1 : 0;
    AdvanceRows(a, da, rows);
    AdvanceRows(b, db, rows);
    return;
  }
  // The ends and steps in locals: the span's stores may alias the callers'
  // records, which would send every row's ends through memory.
  WalkEnd p = a, q = b;
  const WalkEnd dp = da, dq = db;
  AdvanceRows(p, dp, from - first);
  AdvanceRows(q, dq, from - first);
  for (int64_t row = from; row <= to; ++row) {
    Span(texture, p.x >> 8, q.x >> 8, row, p.z >> 8, q.z >> 8, p.u >> 8, q.u >> 8, p.v >> 8,
         q.v >> 8);
    Advance(p, dp);
    Advance(q, dq);
  }
  a = p;
  b = q;
}

inline int64_t StartRow(const WalkCorner& top) { return top.y < 0 ? 0 : top.y; }
inline int64_t ClipRow(int64_t row) { return row < kLastFilledRow ? row : kLastFilledRow; }

// Two ends from the rows of a (and b) down to c.
template <SpanWriter Span>
inline void WalkFlatTop(const uint8_t* texture, RowBand band, WalkCorner a, WalkCorner b,
                        const WalkCorner& c) {
  if (a.x > b.x) SwapCorners(a, b);
  WalkEnd first = EdgeStart(a, c);
  WalkEnd second = EdgeStart(b, c);
  WalkRows<Span>(texture, band, StartRow(a), ClipRow(c.y), first, EdgeStep(a, c), second,
                 EdgeStep(b, c));
}

// Two ends from a down to the row of b (and c).
template <SpanWriter Span>
inline void WalkFlatBottom(const uint8_t* texture, RowBand band, const WalkCorner& a, WalkCorner b,
                           WalkCorner c) {
  if (b.x > c.x) SwapCorners(b, c);
  WalkEnd first = EdgeStart(a, b);
  WalkEnd second = EdgeStart(a, c);
  WalkRows<Span>(texture, band, StartRow(a), ClipRow(c.y), first, EdgeStep(a, b), second,
                 EdgeStep(a, c));
}

// Rows first..last with the short side's end first or second as the
// general case decides.
template <SpanWriter Span>
inline void WalkPart(const uint8_t* texture, RowBand band, int64_t first, int64_t last,
                     bool shortFirst, WalkEnd& shortEnd, const WalkEnd& shortStep, WalkEnd& longEnd,
                     const WalkEnd& longStep) {
  if (shortFirst) {
    WalkRows<Span>(texture, band, first, last, shortEnd, shortStep, longEnd, longStep);
  } else {
    WalkRows<Span>(texture, band, first, last, longEnd, longStep, shortEnd, shortStep);
  }
}

// a.y < b.y < c.y: the long edge a-c against the short side a-b, then b-c.
template <SpanWriter Span>
inline void WalkGeneral(const uint8_t* texture, RowBand band, const WalkCorner& a,
                        const WalkCorner& b, const WalkCorner& c) {
  bool shortFirst = c.x > b.x;
  WalkEnd longStep = EdgeStep(a, c);
  WalkEnd lowerStep = EdgeStep(b, c);
  WalkEnd longEnd = EdgeStart(a, c);
  if (b.y < 0) {
    WalkEnd shortEnd = EdgeStart(b, c);
    WalkPart<Span>(texture, band, 0, ClipRow(c.y), shortFirst, shortEnd, lowerStep, longEnd,
                   longStep);
    return;
  }
  WalkEnd shortEnd = EdgeStart(a, b);
  int64_t middle = ClipRow(b.y);
  WalkPart<Span>(texture, band, StartRow(a), middle - 1, shortFirst, shortEnd, EdgeStep(a, b),
                 longEnd, longStep);
  if (middle == kLastFilledRow) return;
  // The short end carries on from where the upper part left it, rounding
  // and all, rather than restarting at b.
  WalkPart<Span>(texture, band, middle, ClipRow(c.y), shortFirst, shortEnd, lowerStep, longEnd,
                 longStep);
}

template <SpanWriter Span>
inline void WalkTriangle(const uint8_t* texture, const Face3D& face, RowBand band = kAllRows) {
  if (RejectFace(*face.vertexA, *face.vertexB, *face.vertexC)) return;
  WalkCorner a = CornerOf(*face.vertexA);
  WalkCorner b = CornerOf(*face.vertexB);
  WalkCorner c = CornerOf(*face.vertexC);
  if (a.y > b.y) SwapCorners(a, b);
  if (a.y > c.y) SwapCorners(a, c);
  if (b.y > c.y) SwapCorners(b, c);
  if (a.y == c.y || c.y < band.first || a.y > band.last) return;
  if (a.y == b.y) {
    WalkFlatTop<Span>(texture, band, a, b, c);
  } else if (b.y == c.y) {
    WalkFlatBottom<Span>(texture, band, a, b, c);
  } else {
    WalkGeneral<Span>(texture, band, a, b, c);
  }
}
