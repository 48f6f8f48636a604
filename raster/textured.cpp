// The filler of the boat scenes: depth-tested, texel written unchanged.
#include "raster/depth_tested_span.h"
#include "raster/frame_fill.h"
#include "raster/object_bands.h"
#include "raster/triangle_walker.h"
#include "raster/triangles.h"

namespace {

// Fixes one span writer at compile time for the span, triangle, object and frame entry points, so
// all four write their rows by the same rule.
constexpr auto WriteSpan = WriteDepthTestedSpan<false>;

}  // namespace

void FillSpanTextured(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t za,
                      int32_t zb, int32_t ua, int32_t ub, int32_t va, int32_t vb) {
  // Bypasses the triangle walk, so neither RejectFace nor ClipRow has checked r here.
  WriteSpan(texture, xa, xb, r, za, zb, ua, ub, va, vb);
}

void FillTriangleTextured(const uint8_t* texture, const Face3D* face) {
  // With no band given, kAllRows applies and the calling thread walks the whole face.
  WalkTriangle<WriteSpan>(texture, *face);
}

void DrawObjectTextured(const Object3D* object, const uint8_t* texture) {
  DrawObjectInBands<WriteSpan>(object, texture);
}

void DrawFrameTextured(const FrameFill& fill) { DrawFrameInBands<WriteSpan>(fill); }
