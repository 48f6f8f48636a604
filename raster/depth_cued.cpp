// The filler of the boat-on-water scene: depth-tested, with the texel
// darkened toward colour 0 as the pixel lies farther from the eye.
#include "raster/depth_tested_span.h"
#include "raster/frame_fill.h"
#include "raster/object_bands.h"
#include "raster/triangle_walker.h"
#include "raster/triangles.h"

namespace {

constexpr auto WriteSpan = WriteDepthTestedSpan<true>;

}  // namespace

void FillSpanDepthCued(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t za,
                       int32_t zb, int32_t ua, int32_t ub, int32_t va, int32_t vb) {
  WriteSpan(texture, xa, xb, r, za, zb, ua, ub, va, vb);
}

void FillTriangleDepthCued(const uint8_t* texture, const Face3D* face) {
  WalkTriangle<WriteSpan>(texture, *face);
}

void DrawObjectDepthCued(const Object3D* object, const uint8_t* texture) {
  DrawObjectInBands<WriteSpan>(object, texture);
}

void DrawFrameDepthCued(const FrameFill& fill) { DrawFrameInBands<WriteSpan>(fill); }
