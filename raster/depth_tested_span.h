// The span writer of the two depth-tested fillers. They differ only in what a
// pixel that passes the depth test receives: the texel as it is, or the texel
// darkened toward colour 0 as the pixel lies farther from the eye (`Cue`).
#pragma once
#include <cstdint>

#include "raster/frame_buffers.h"
#include "raster/span_lanes.h"
#include "raster/span_setup.h"

// Palette index of a texel at depth d: the texel lowered by 350 - d / 2,
// never below 0. Faces behind the eye are rejected, so d stays at or below
// 657 and the index cannot exceed 255.
inline uint8_t DepthCue(uint8_t texel, int64_t d) {
  int64_t shade = texel + (d >> 1) - 350;
  return static_cast<uint8_t>(shade > 0 ? shade : 0);
}

template <bool Cue>
inline uint8_t ShadeTexel(uint8_t texel, int64_t d) {
  if constexpr (Cue) return DepthCue(texel, d);
  return texel;
}

// Forced inline: it is also called on its own, so the compiler would
// otherwise keep one out-of-line copy and call it for every row.
template <bool Cue>
[[gnu::always_inline]] inline void WriteDepthTestedSpan(const uint8_t* texture, int64_t xa,
                                                        int64_t xb, int64_t r, int64_t za,
                                                        int64_t zb, int64_t ua, int64_t ub,
                                                        int64_t va, int64_t vb) {
  uint8_t* pixels = BackBuffer + r * 640;
  int32_t* depths = ZBuf + r * 640;
  if (xa == xb) {
    if (xa < 0 || xa > kLastColumn) return;
    int32_t depth = DepthValue(ZBase, za);
    if (depth > depths[xa]) {
      pixels[xa] = ShadeTexel<Cue>(texture[TexelOffset(ua, va)], za);
      depths[xa] = depth;
    }
    return;
  }
  SpanRun run;
  if (!SetUpSpan(xa, xb, za, zb, ua, ub, va, vb, run)) return;
  const int32_t base = ZBase;
  SkipColumns(run, DrawDepthTestedLanes<Cue>(texture, pixels, depths, base, run));
  int64_t z = run.z, u = run.u, v = run.v;
  for (int64_t x = run.first; x <= run.last; ++x) {
    int32_t depth = DepthValue(base, z >> 8);
    // Most pixels pass: they are the first of their frame at that spot, and
    // whatever earlier frames left there lies at least kZBaseStep behind.
    if (depth > depths[x]) [[likely]] {
      pixels[x] = ShadeTexel<Cue>(texture[TexelOffset(u >> 8, v >> 8)], z >> 8);
      depths[x] = depth;
    }
    z += run.dz;
    u += run.du;
    v += run.dv;
  }
}
