// The filler of the boat scenes: depth-tested, texel written unchanged.
#include "raster/span_lanes.h"
#include "raster/span_setup.h"
#include "raster/triangle_walker.h"
#include "raster/triangles.h"

namespace {

// Forced inline: it is also called on its own, so the compiler would
// otherwise keep one out-of-line copy and call it for every row.
[[gnu::always_inline]] inline void WriteSpan(const uint8_t* texture, int64_t xa, int64_t xb,
                                             int64_t r, int64_t za, int64_t zb, int64_t ua,
                                             int64_t ub, int64_t va, int64_t vb) {
  uint8_t* pixels = BackBuffer + r * 640;
  int32_t* depths = ZBuf + r * 640;
  if (xa == xb) {
    if (xa < 0 || xa > kLastColumn) return;
    int32_t depth = DepthValue(ZBase, za);
    if (depth > depths[xa]) {
      pixels[xa] = texture[TexelOffset(ua, va)];
      depths[xa] = depth;
    }
    return;
  }
  SpanRun run;
  if (!SetUpSpan(xa, xb, za, zb, ua, ub, va, vb, run)) return;
  const int32_t base = ZBase;
  SkipColumns(run, DrawDepthTestedLanes<false>(texture, pixels, depths, base, run));
  int64_t z = run.z, u = run.u, v = run.v;
  for (int64_t x = run.first; x <= run.last; ++x) {
    int32_t depth = DepthValue(base, z >> 8);
    // Most pixels pass: they are the first of their frame at that spot, and
    // whatever earlier frames left there lies at least 4096 behind.
    if (depth > depths[x]) [[likely]] {
      pixels[x] = texture[TexelOffset(u >> 8, v >> 8)];
      depths[x] = depth;
    }
    z += run.dz;
    u += run.du;
    v += run.dv;
  }
}

}  // namespace

void FillSpanTextured(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t za,
                      int32_t zb, int32_t ua, int32_t ub, int32_t va, int32_t vb) {
  WriteSpan(texture, xa, xb, r, za, zb, ua, ub, va, vb);
}

void FillTriangleTextured(const uint8_t* texture, const Face3D* face) {
  WalkTriangle<WriteSpan>(texture, *face);
}

void DrawObjectTextured(const Object3D* object, const uint8_t* texture) {
  for (int32_t i = 0; i < object->faceCount; ++i) FillTriangleTextured(texture, &object->faces[i]);
}
