// Anti-aliased filled shapes. A shape is a set of closed outlines filled by
// the non-zero winding rule; curves are flattened into short straight edges.
#pragma once
#include <vector>

#include "tools/artgen/rgb_image.h"

namespace artgen {

struct Point {
  float x = 0, y = 0;
};
using Outline = std::vector<Point>;
using Shape = std::vector<Outline>;

// Exact horizontal coverage on 16 sub-rows per pixel row.
Mask FillShape(int width, int height, const Shape& shape);

Outline Ellipse(float cx, float cy, float rx, float ry, int segments = 96);
Outline Rectangle(float x0, float y0, float x1, float y1);
// Appends a cubic Bezier from the outline's last point through c1, c2 to end.
void CurveTo(Outline& outline, Point c1, Point c2, Point end, int segments = 24);
// A band of the given width along an open polyline (a stroke with flat ends).
Outline Stroke(const std::vector<Point>& line, float width);

// Rotation by angle (radians) about the origin, then scale and offset.
Outline Place(const Outline& outline, float scale, float angle, Point offset);

// Mask operations for glows, shadows and outlines.
Mask BlurMask(const Mask& mask, int radius);  // three box passes, close to a Gaussian
Mask ShiftMask(const Mask& mask, int dx, int dy);
Mask GrowMask(const Mask& mask, int radius);  // coverage raised by a blur, clamped
Mask MaxMask(const Mask& a, const Mask& b);

// A rectangle of pixels, right and bottom exclusive; empty when x1 <= x0.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The pixels whose coverage passes the threshold.
Box BoundsOf(const Mask& mask, float threshold = 0.02f);
Box Join(const Box& a, const Box& b);

}  // namespace artgen
