// The three scan-line triangle fillers of the 3D scenes. They share one way
// of walking a triangle and differ only in how a row is written:
//  - DepthCued: depth test against ZBuf + ZBase, texel darkened with distance;
//  - Textured:  depth test against ZBuf + ZBase, texel written unchanged;
//  - NoDepth:   no depth test, ZBuf and ZBase untouched, later faces win.
// All three clip to columns 0..639 and rows 0..280 of BackBuffer and drop a
// face whole when any vertex has viewZ above 256 (behind the eye).
// A texture has 256 bytes per row; texel (u, v) is texture[v * 256 + u].
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"

// Every face of a rotated and projected object, in array order.
void DrawObjectDepthCued(const Object3D* object, const uint8_t* texture);
void DrawObjectTextured(const Object3D* object, const uint8_t* texture);
// texture is the row that appears as texture row 0; it may lie inside a
// taller picture 256 bytes wide.
void DrawObjectNoDepth(const Object3D* object, const uint8_t* texture);

// One face.
void FillTriangleDepthCued(const uint8_t* texture, const Face3D* face);
void FillTriangleTextured(const uint8_t* texture, const Face3D* face);
void FillTriangleNoDepth(const uint8_t* texture, const Face3D* face);

// One row r between columns xa and xb (either order, both included). z is
// the depth viewZ + 400, u and v the texel column and row at each end. A
// span whose ends share a column takes the values of the end given first.
void FillSpanDepthCued(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t za,
                       int32_t zb, int32_t ua, int32_t ub, int32_t va, int32_t vb);
void FillSpanTextured(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t za,
                      int32_t zb, int32_t ua, int32_t ub, int32_t va, int32_t vb);
void FillSpanNoDepth(const uint8_t* texture, int32_t xa, int32_t xb, int32_t r, int32_t ua,
                     int32_t ub, int32_t va, int32_t vb);
