/*
 * Gives the header's three fillers empty bodies at object, face and span level: a call returns at
 * once, reads neither geometry nor texture, and writes no pixel or depth. The Textured trio is
 * also defined in raster/textured.cpp, so a program can link only one of the two.
 */
#include "raster/triangles.h"

void DrawObjectDepthCued(const Object3D*, const uint8_t*) {}
void DrawObjectTextured(const Object3D*, const uint8_t*) {}
void DrawObjectNoDepth(const Object3D*, const uint8_t*) {}
void FillTriangleDepthCued(const uint8_t*, const Face3D*) {}
void FillTriangleTextured(const uint8_t*, const Face3D*) {}
void FillTriangleNoDepth(const uint8_t*, const Face3D*) {}
void FillSpanDepthCued(const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                       int32_t, int32_t, int32_t) {}
void FillSpanTextured(const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t, int32_t, int32_t) {}
void FillSpanNoDepth(const uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                     int32_t) {}
