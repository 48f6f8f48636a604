// What the three span writers share: ordering the two ends, the per-column
// steps, the clip to columns 0..639 and the texel and depth arithmetic.
#pragma once
#include <cstdint>

#include "raster/frame_buffers.h"
#include "raster/span_divide.h"

inline constexpr int64_t kLastColumn = 639;

// The columns of one row still to draw and the 24.8 accumulators at the
// first of them.
struct SpanRun {
  int64_t first, last;
  int64_t z, u, v;
  int64_t dz, du, dv;
};

// Orders the ends, steps the quantities per column and clips the run to the
// frame; false when no column is left. The ends lie in different columns.
// The left clip advances the start by whole steps, so a clipped column gets
// the values it would have had unclipped; dz times xa stays within 64 bits
// because -xa is at most the span's width. Reciprocal chooses the steps by
// reciprocal where its bounds allow (span_divide.h): the no-depth writer's
// clamped ends keep its numerators within them, so only the width is tested,
// while for the depth-tested writers the checks cost more than the
// divisions, which overlap the drawing of the span before.
template <bool Reciprocal = false>
inline bool SetUpSpan(int64_t xa, int64_t xb, int64_t za, int64_t zb, int64_t ua, int64_t ub,
                      int64_t va, int64_t vb, SpanRun& run) {
  if (xa > xb) {
    int64_t x = xa, z = za, u = ua, v = va;
    xa = xb, za = zb, ua = ub, va = vb;
    xb = x, zb = z, ub = u, vb = v;
  }
  // A span wholly left or right of the frame costs no division; the left
  // clip never moves a start beyond column 0, so this is the only test for
  // the right.
  if (xb < 0 || xa > kLastColumn) return false;
  const int64_t width = xb - xa;
  const int64_t nz = (zb - za) * 256, nu = (ub - ua) * 256, nv = (vb - va) * 256;
  if (Reciprocal && ReciprocalsDivide(width, nz, nu, nv)) [[likely]] {
    run.dz = DivideByReciprocal(nz, width);
    run.du = DivideByReciprocal(nu, width);
    run.dv = DivideByReciprocal(nv, width);
  } else {
    run.dz = nz / width;
    run.du = nu / width;
    run.dv = nv / width;
  }
  run.z = za * 256;
  run.u = ua * 256;
  run.v = va * 256;
  if (xa < 0) {
    run.z -= run.dz * xa;
    run.u -= run.du * xa;
    run.v -= run.dv * xa;
    xa = 0;
  }
  run.first = xa;
  run.last = xb > kLastColumn ? kLastColumn : xb;
  return true;
}

// The value a pixel of depth d compares and stores: the bias plus d in 32
// bits, wrapping as the depth buffer's own arithmetic does. The writers read
// ZBase once per span: their byte stores could alias it and force a reload
// on every pixel.
inline int32_t DepthValue(int32_t base, int64_t d) {
  return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(d));
}

// Offset of texel (u, v) in a 256 x 256 texture. The short side of a tall
// triangle can carry its rounding one texel past the mesh's coordinates;
// masking with 0xFFFF keeps that read inside the 65536 bytes and changes
// no read that was inside already.
inline int64_t TexelOffset(int64_t u, int64_t v) { return (v * 256 + u) & 0xFFFF; }
