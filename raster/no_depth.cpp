// The filler of the greetings dome: no depth test, later faces overwrite
// earlier ones, ZBuf and ZBase untouched.
#include "raster/frame_fill.h"
#include "raster/object_bands.h"
#include "raster/span_setup.h"
#include "raster/triangle_walker.h"
#include "raster/triangles.h"

namespace {

// The texture may be a window into a taller picture, so its reads cannot be
// masked to 64K. Clamping the row's end coordinates to 0..255 instead keeps
// the one texel of rounding a tall triangle can carry past the mesh's range
// inside the window, since a span only interpolates between its ends.
int64_t ClampTexel(int64_t t) { return t < 0 ? 0 : (t > 255 ? 255 : t); }

[[gnu::always_inline]] inline void WriteSpanClamped(const uint8_t* texture, int64_t xa, int64_t xb,
                                                    int64_t r, int64_t ua, int64_t ub, int64_t va,
                                                    int64_t vb) {
  uint8_t* pixels = BackBuffer + r * 640;
  if (xa == xb) {
    if (xa >= 0 && xa <= kLastColumn) pixels[xa] = texture[va * 256 + ua];
    return;
  }
  SpanRun run;
  if (!SetUpSpan<true>(xa, xb, 0, 0, ua, ub, va, vb, run)) return;
  int64_t u = run.u, v = run.v;
  for (int64_t x = run.first; x <= run.last; ++x) {
    pixels[x] = texture[(v >> 8) * 256 + (u >> 8)];
    u += run.du;
    v += run.dv;
  }
}

// The walker's writer: the depth it interpolates is ignored.
[[gnu::always_inline]] inline void WriteSpan(const uint8_t* texture, int64_t xa, int64_t xb,
                                             int64_t r, int64_t, int64_t, int64_t ua, int64_t ub,
                                             int64_t va, int64_t vb) {
  WriteSpanClamped(texture, xa, xb, r, ClampTexel(ua), ClampTexel(ub), ClampTexel(va),
                   ClampTexel(vb));
}

}  // namespace

void FillSpanNoDepth(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t ua,
                     int32_t ub, int32_t va, int32_t vb) {
  WriteSpan(texture, xa, xb, r, 0, 0, ua, ub, va, vb);
}

void FillTriangleNoDepth(const uint8_t* texture, const Face3D* face) {
  WalkTriangle<WriteSpan>(texture, *face);
}

void DrawObjectNoDepth(const Object3D* object, const uint8_t* texture) {
  DrawObjectInBands<WriteSpan>(object, texture);
}

void DrawFrameNoDepth(const FrameFill& fill) { DrawFrameInBands<WriteSpan>(fill); }
