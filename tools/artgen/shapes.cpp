/*
 * Turns closed polygons into antialiased coverage masks and reworks those masks. Outlines are
 * built point by point, optionally moved into the picture by Place, and rasterised by FillShape,
 * which joins the last point to the first itself. The mask operations return new masks of the same
 * size, so their inputs can be reused. Coordinates are pixels with y growing downward.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

// Vertical coverage comes in steps of 1/16, while horizontal coverage within a sub-row is exact.
constexpr int kSubRows = 16;

// Where an edge meets the sample line: winding is +1 for an edge going down the screen, -1 for one
// going up.
struct Crossing {
  float x;
  int winding;
};

// Adds the coverage of [x0, x1) on one sub-row to the row's accumulators.
void AddSpan(std::vector<float>& row, float x0, float x1) {
  const int width = int(row.size());
  x0 = std::max(x0, 0.0f);
  x1 = std::min(x1, float(width));
  if (!(x1 > x0)) return;  // also refuses NaN ends
  const float weight = 1.0f / kSubRows;
  const int first = int(x0);
  // A span ending at the right border has x1 equal to width, which would index one past the row.
  const int last = std::min(int(x1), width - 1);
  if (first == last) {
    row[first] += (x1 - x0) * weight;
    return;
  }
  // A span from 2.25 to 5.5 gives pixel 2 a share of 0.75, pixels 3 and 4 a full one and pixel 5 a
  // half.
  row[first] += (float(first + 1) - x0) * weight;
  for (int x = first + 1; x < last; ++x) row[x] += weight;
  row[last] += (x1 - float(last)) * weight;
}

void CollectCrossings(const Shape& shape, float y, std::vector<Crossing>& crossings) {
  crossings.clear();
  for (const Outline& outline : shape) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
      const Point a = outline[i];
      const Point b = outline[(i + 1) % n];
      // The one-sided test counts a vertex lying on the line once where the outline passes
      // through, and skips horizontal edges, which would divide by zero below.
      if ((a.y <= y) == (b.y <= y)) continue;
      const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      crossings.push_back({x, b.y > a.y ? 1 : -1});
    }
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
}

// Blur along one axis with a running box sum; edges repeat the border value.
void BoxPass(std::vector<float>& data, int width, int height, int radius, bool alongRows) {
  const int lines = alongRows ? height : width;
  const int length = alongRows ? width : height;
  const size_t step = alongRows ? 1 : size_t(width);
  // Results overwrite the data in place, so the sum has to read from a copy.
  std::vector<float> line(static_cast<size_t>(length));
  for (int l = 0; l < lines; ++l) {
    float* base = data.data() + (alongRows ? size_t(l) * width : size_t(l));
    for (int i = 0; i < length; ++i) line[i] = base[i * step];
    float sum = 0;
    auto at = [&](int i) { return line[std::clamp(i, 0, length - 1)]; };
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
      base[i * step] = sum / float(2 * radius + 1);
      // Slides the window by one sample, so the cost per pixel does not depend on the radius.
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
}

}  // namespace

Mask FillShape(int width, int height, const Shape& shape) {
  Mask mask = MakeMask(width, height);
  // With no points, top stays above bottom and no row is visited.
  float top = 1e9f, bottom = -1e9f;
  for (const Outline& outline : shape)
    for (const Point& p : outline) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  std::vector<Crossing> crossings;
  std::vector<float> row(static_cast<size_t>(width));
  for (int y = std::max(int(std::floor(top)), 0); y < std::min(int(bottom) + 1, height); ++y) {
    std::fill(row.begin(), row.end(), 0.0f);
    for (int s = 0; s < kSubRows; ++s) {
      CollectCrossings(shape, float(y) + (float(s) + 0.5f) / kSubRows, crossings);
      int winding = 0;
      for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].winding;
        // Nonzero rule: overlapping outlines of the same direction stay filled, and one of
        // opposite direction cuts a hole.
        if (winding != 0) AddSpan(row, crossings[i].x, crossings[i + 1].x);
      }
    }
    // Rounding in the summed shares can pass 1 slightly.
    for (int x = 0; x < width; ++x) mask.cover[size_t(y) * width + x] = std::min(row[x], 1.0f);
  }
  return mask;
}

Outline Ellipse(float cx, float cy, float rx, float ry, int segments) {
  Outline outline;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
    outline.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return outline;
}

Outline Rectangle(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void CurveTo(Outline& outline, Point c1, Point c2, Point end, int segments) {
  // The outline must already hold a point, the curve's start. It is copied because the vector may
  // reallocate as it grows, and the loop begins at 1 so as not to repeat it.
  const Point start = outline.back();
  for (int i = 1; i <= segments; ++i) {
    const float t = float(i) / float(segments), u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    outline.push_back({a * start.x + b * c1.x + c * c2.x + d * end.x,
                       a * start.y + b * c1.y + c * c2.y + d * end.y});
  }
}

Outline Stroke(const std::vector<Point>& line, float width) {
  Outline left, right;
  for (size_t i = 0; i < line.size(); ++i) {
    // The direction at a point runs between its neighbours, or along the single segment at an end.
    // Sides are offset by half the width without mitring, so sharp bends come out narrower.
    const Point a = line[i == 0 ? 0 : i - 1];
    const Point b = line[i + 1 < line.size() ? i + 1 : i];
    float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::max(std::hypot(dx, dy), 1e-6f);
    dx /= length, dy /= length;
    const float h = width / 2;
    left.push_back({line[i].x - dy * h, line[i].y + dx * h});
    right.push_back({line[i].x + dy * h, line[i].y - dx * h});
  }
  // Going back along the other side in reverse makes one closed loop.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

Outline Place(const Outline& outline, float scale, float angle, Point offset) {
  const float c = std::cos(angle), s = std::sin(angle);
  Outline placed;
  // Scales and rotates about the frame's origin, then moves; a positive angle turns clockwise on
  // screen.
  for (const Point& p : outline)
    placed.push_back(
        {offset.x + scale * (p.x * c - p.y * s), offset.y + scale * (p.x * s + p.y * c)});
  return placed;
}

Mask BlurMask(const Mask& mask, int radius) {
  Mask blurred = mask;
  // Three box passes approximate a Gaussian. Radius 6 gives boxes 7 wide and a reach of 9 pixels;
  // a radius of 0 still blurs slightly.
  const int r = std::max(radius / 2, 1);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(blurred.cover, mask.width, mask.height, r, true);
    BoxPass(blurred.cover, mask.width, mask.height, r, false);
  }
  return blurred;
}

Mask ShiftMask(const Mask& mask, int dx, int dy) {
  Mask shifted = MakeMask(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < mask.width && sy < mask.height)
        shifted.cover[size_t(y) * mask.width + x] = mask.At(sx, sy);
    }
  return shifted;
}

Mask GrowMask(const Mask& mask, int radius) {
  Mask grown = BlurMask(mask, radius * 2);
  // Blurred coverage of a third or more becomes solid, the rest a soft fringe. The maximum with
  // the original keeps thin strokes that the blur would weaken.
  for (float& c : grown.cover) c = std::min(c * 3.0f, 1.0f);
  return MaxMask(grown, mask);
}

Mask MaxMask(const Mask& a, const Mask& b) {
  Mask m = a;
  for (size_t i = 0; i < m.cover.size(); ++i) m.cover[i] = std::max(a.cover[i], b.cover[i]);
  return m;
}

Box BoundsOf(const Mask& mask, float threshold) {
  // Starts inside out so that the first hit sets all sides. Ends are exclusive: a lone pixel (4,
  // 7) gives 4, 7, 5, 8.
  Box box{mask.width, mask.height, 0, 0};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.At(x, y) > threshold) {
        box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
      }
  return box.x1 > box.x0 ? box : Box{};
}

Box Join(const Box& a, const Box& b) {
  // An empty box is passed over, since its corners would stretch the result.
  if (a.x1 <= a.x0) return b;
  if (b.x1 <= b.x0) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace artgen
