// The filler of the boat-on-water scene: depth-tested, with the texel
// darkened toward colour 0 as the pixel lies farther from the eye.
#include "raster/span_lanes.h"
#include "raster/span_setup.h"
#include "raster/triangle_walker.h"
#include "raster/triangles.h"

namespace {

// Palette index of a texel at depth d: the texel lowered by 350 - d / 2,
// never below 0. Faces behind the eye are rejected, so d stays at or below
// 657 and the index cannot exceed 255.
uint8_t DepthCue(uint8_t texel, int64_t d) {
  int64_t shade = texel + (d >> 1) - 350;
  return static_cast<uint8_t>(shade > 0 ? shade : 0);
}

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
      pixels[xa] = DepthCue(texture[TexelOffset(ua, va)], za);
      depths[xa] = depth;
    }
    return;
  }
  SpanRun run;
  if (!SetUpSpan(xa, xb, za, zb, ua, ub, va, vb, run)) return;
  const int32_t base = ZBase;
  SkipColumns(run, DrawDepthTestedLanes<true>(texture, pixels, depths, base, run));
  int64_t z = run.z, u = run.u, v = run.v;
  for (int64_t x = run.first; x <= run.last; ++x) {
    int32_t depth = DepthValue(base, z >> 8);
    // Most pixels pass: they are the first of their frame at that spot, and
    // whatever earlier frames left there lies at least 4096 behind.
    if (depth > depths[x]) [[likely]] {
      pixels[x] = DepthCue(texture[TexelOffset(u >> 8, v >> 8)], z >> 8);
      depths[x] = depth;
    }
    z += run.dz;
    u += run.du;
    v += run.dv;
  }
}

}  // namespace

void FillSpanDepthCued(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t za,
                       int32_t zb, int32_t ua, int32_t ub, int32_t va, int32_t vb) {
  WriteSpan(texture, xa, xb, r, za, zb, ua, ub, va, vb);
}

void FillTriangleDepthCued(const uint8_t* texture, const Face3D* face) {
  WalkTriangle<WriteSpan>(texture, *face);
}

void DrawObjectDepthCued(const Object3D* object, const uint8_t* texture) {
  for (int32_t i = 0; i < object->faceCount; ++i) FillTriangleDepthCued(texture, &object->faces[i]);
}
