/*
 * Paints extruded, bevelled lettering onto an image and reports the rectangle it touched.
 * PaintLogo finds the letters' bounds, widens them to a body box, redraws the letters there at
 * kFine times the resolution and fills a Layer: first extrusion and outline, then the lit face
 * over them. Composite averages the layer down to image pixels and puts glow, shadow and logo on
 * the image in that order. The shading is driven by distance fields, so outline width, rim and
 * bevel are all measured in fine cells, while LogoLook and LogoBox values are in image pixels.
 */
#include "tools/artgen/logo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace artgen {
namespace {

constexpr int kFine = 3;  // the logo is drawn on a grid this much finer, then averaged down
// Stands for "no feature here" in squared distances; if no cell holds the feature, Distance
// returns its root, 1e10, everywhere.
constexpr double kFar = 1e20;

// Squared distance along one line to the nearest feature: the lower
// envelope of the parabolas rooted at every cell.
void DistanceLine(const double* in, double* out, int n, std::vector<int>& v,
                  std::vector<double>& z) {
  int k = 0;
  // v holds the roots of the parabolas on the envelope and z[k] to z[k + 1] the span where v[k] is
  // lowest, so z needs one more slot than v.
  v[0] = 0, z[0] = -kFar, z[1] = kFar;
  // Where the parabolas rooted at q and p cross. With in[0] = in[4] = 0 this is 16 / 8 = 2, the
  // midpoint.
  const auto meet = [&](int q, int p) {
    return ((in[q] + double(q) * q) - (in[p] + double(p) * p)) / double(2 * q - 2 * p);
  };
  for (int q = 1; q < n; ++q) {
    // A newcomer that crosses the last parabola before that one's span begins hides it entirely,
    // so it is popped. k cannot drop below 0: the divisor is at least 2, which keeps the crossing
    // above -kFar.
    double s = meet(q, v[size_t(k)]);
    while (s <= z[size_t(k)]) s = meet(q, v[size_t(--k)]);
    ++k;
    v[size_t(k)] = q, z[size_t(k)] = s, z[size_t(k) + 1] = kFar;
  }
  k = 0;
  // For in = {0, kFar, kFar, 0} the surviving roots 0 and 3 meet at 1.5, giving 0, 1, 1, 0. The
  // loop still reads in[p] for cells already passed, so out must be a separate buffer.
  for (int q = 0; q < n; ++q) {
    while (z[size_t(k) + 1] < double(q)) ++k;
    const int p = v[size_t(k)];
    out[q] = double(q - p) * (q - p) + in[p];
  }
}

// Distance from every cell to the nearest cell where 'feature' holds.
template <typename Feature>
std::vector<float> Distance(int w, int h, Feature feature) {
  std::vector<double> d(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) d[size_t(y) * w + x] = feature(x, y) ? 0 : kFar;
  // The scratch buffers serve both passes, so they are sized for the longer side.
  const int n = std::max(w, h);
  std::vector<double> in(size_t(n) + 1), out(size_t(n) + 1), z(size_t(n) + 2);
  std::vector<int> v(size_t(n) + 1);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) in[size_t(y)] = d[size_t(y) * w + x];
    DistanceLine(in.data(), out.data(), h, v, z);
    for (int y = 0; y < h; ++y) d[size_t(y) * w + x] = out[size_t(y)];
  }
  // The row pass takes the columns' squared distances as its input, which makes the sum exact in
  // two dimensions; the root must wait until this pass is done.
  for (int y = 0; y < h; ++y) {
    DistanceLine(d.data() + size_t(y) * w, out.data(), w, v, z);
    for (int x = 0; x < w; ++x) d[size_t(y) * w + x] = std::sqrt(out[size_t(x)]);
  }
  return std::vector<float>(d.begin(), d.end());
}

// A canvas of premultiplied colour and coverage on the fine grid.
struct Layer {
  int w = 0, h = 0;
  std::vector<Rgb> colour;
  std::vector<float> alpha;
  // Source-over blending: c is a plain colour and gets multiplied by a here, so callers must not
  // premultiply it.
  void Over(size_t i, Rgb c, float a) {
    if (a <= 0) return;
    colour[i] = Add(Scale(colour[i], 1 - a), Scale(c, a));
    alpha[i] = alpha[i] * (1 - a) + a;
  }
};

// Rounds each margin outwards to whole pixels and clips to the canvas; x1 and y1 are exclusive.
LogoBox Widen(LogoBox b, float left, float top, float right, float bottom, int w, int h) {
  return {std::max(b.x0 - int(std::ceil(left)), 0), std::max(b.y0 - int(std::ceil(top)), 0),
          std::min(b.x1 + int(std::ceil(right)), w), std::min(b.y1 + int(std::ceil(bottom)), h)};
}

// The extrusion adds room just on the side it leans to: with dx = -4 the left margin grows by 4
// and the right by none.
LogoBox BodyBox(const LogoBox& letters, const LogoLook& look, int w, int h) {
  const float reach = look.outlineWidth + 2;
  const float dx = look.depthDirection.x * look.depth, dy = look.depthDirection.y * look.depth;
  return Widen(letters, reach - std::min(dx, 0.0f), reach - std::min(dy, 0.0f),
               reach + std::max(dx, 0.0f), reach + std::max(dy, 0.0f), w, h);
}

// Each distance is zero on the other side of the edge: inside is 0 off the letters, outside is 0
// on them.
struct Face {
  int w, h;
  std::vector<float> cover, inside, outside;  // coverage; distances to the edge, fine cells
};

Face DrawFace(const LetterLayout& layout, const LogoBox& box) {
  Face f{(box.x1 - box.x0) * kFine, (box.y1 - box.y0) * kFine, {}, {}, {}};
  f.cover = RenderLetters(f.w, f.h, layout, float(kFine), {float(box.x0), float(box.y0)}).cover;
  const auto in = [&](int x, int y) { return f.cover[size_t(y) * f.w + x] >= 0.5f; };
  f.inside = Distance(f.w, f.h, [&](int x, int y) { return !in(x, y); });
  f.outside = Distance(f.w, f.h, in);
  return f;
}

// The extrusion, with the outline round it and the face together.
void DrawBody(Layer& layer, const Face& f, const LogoLook& look) {
  const float depth = look.depth * kFine;
  // One step per fine cell of depth or finer, so successive copies of the face leave no gaps; the
  // minimum of 1 avoids dividing by zero.
  const int steps = std::max(int(std::ceil(depth)), 1);
  const float length = std::max(std::hypot(look.depthDirection.x, look.depthDirection.y), 1e-6f);
  const float ux = look.depthDirection.x / length, uy = look.depthDirection.y / length;
  // The deepest step each cell is covered by, so the outline can follow the whole solid.
  std::vector<float> solid(f.cover.size(), 0.0f);
  std::vector<int> nearest(f.cover.size(), -1);
  // Running from the far end to the face lets later writes win, so nearest ends as the smallest
  // step covering the cell, and 0 marks the face itself.
  for (int k = steps; k >= 0; --k) {
    const int sx = int(std::lround(ux * depth * float(k) / float(steps)));
    const int sy = int(std::lround(uy * depth * float(k) / float(steps)));
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const int fx = x - sx, fy = y - sy;
        if (fx < 0 || fy < 0 || fx >= f.w || fy >= f.h) continue;
        const float c = f.cover[size_t(fy) * f.w + fx];
        const size_t i = size_t(y) * f.w + x;
        solid[i] = std::max(solid[i], c);
        if (c >= 0.5f) nearest[i] = k;
      }
  }
  const auto isSolid = [&](int x, int y) { return solid[size_t(y) * f.w + x] >= 0.5f; };
  const std::vector<float> away = Distance(f.w, f.h, isSolid);
  const float rim = look.outlineWidth * kFine;
  for (size_t i = 0; i < solid.size(); ++i) {
    // The half-cell offset gives a soft edge: with a rim of 6 cells, coverage is 1 at distance 5,
    // 0.5 at 6 and 0 at 7.
    layer.Over(i, look.outline, std::clamp(rim - away[i] + 0.5f, 0.0f, 1.0f));
    if (nearest[i] > 0) {
      const float t = float(nearest[i]) / float(steps);
      layer.Over(i, Mix(look.sideNear, look.sideFar, t), 1);
    }
  }
  // A thin dark line where the face meets the extrusion.
  for (size_t i = 0; i < solid.size(); ++i)
    layer.Over(i, look.outline, std::clamp(kFine * 0.9f - f.outside[i] + 0.5f, 0.0f, 1.0f) * 0.9f);
}

Rgb Normalised(float x, float y, float z, float& nx, float& ny, float& nz) {
  const float l = std::sqrt(x * x + y * y + z * z);
  nx = x / l, ny = y / l, nz = z / l;
  return {nx, ny, nz};
}

void DrawBevel(Layer& layer, const Face& f, const LogoLook& look, float top, float bottom) {
  const float bevel = std::max(look.bevel * kFine, 1.0f);
  std::vector<float> height(f.cover.size());
  for (size_t i = 0; i < height.size(); ++i) {
    const float t = std::min(f.inside[i] / bevel, 1.0f);
    // Halfway up the bevel, t = 0.5 gives 0.75 of the full height.
    height[i] = bevel * (1 - (1 - t) * (1 - t));  // a rounded edge, flat on top
  }
  float lx, ly, lz;
  Normalised(look.lightFrom.x, look.lightFrom.y, 0.8f, lx, ly, lz);
  float hx, hy, hz;
  // The half vector between the light and a viewer straight above at (0, 0, 1), used for the
  // glint.
  Normalised(lx, ly, lz + 1, hx, hy, hz);
  const auto at = [&](int x, int y) {
    return height[size_t(std::clamp(y, 0, f.h - 1)) * f.w + std::clamp(x, 0, f.w - 1)];
  };
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      const size_t i = size_t(y) * f.w + x;
      if (f.cover[i] <= 0) continue;
      float nx, ny, nz;
      Normalised(-(at(x + 1, y) - at(x - 1, y)) / 2, -(at(x, y + 1) - at(x, y - 1)) / 2, 1, nx, ny,
                 nz);
      const float diffuse = std::max(nx * lx + ny * ly + nz * lz, 0.0f);
      // Dividing by lz makes a flat top, whose diffuse equals lz, come out at 0.3 + 0.7 = 1 before
      // clamping, so the fill keeps its own colour there.
      const float shade = std::clamp(0.3f + 0.7f * diffuse / lz, look.shadeLow, look.shadeHigh);
      const float glint = std::pow(std::max(nx * hx + ny * hy + nz * hz, 0.0f), 40.0f);
      // Runs from 0 at the letters' top to 1 at their bottom; the surface tilt then shifts the
      // gradient lookup so that bevels pick up other colours.
      const float down = (float(y) / kFine - top) / std::max(bottom - top, 1.0f);
      const Rgb base = SampleGradient(look.fill, down + ny * look.reflection);
      const Rgb lit = Add(Scale(base, shade), Scale(look.highlight, glint * look.shine));
      layer.Over(i, lit, f.cover[i]);
    }
}

void Composite(RgbImage& image, const Layer& layer, const LogoBox& box, const LogoLook& look) {
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  // The mask covers the whole image, not just the box, so the blurs below can spread past the
  // body.
  Mask alpha = MakeMask(image.width, image.height);
  std::vector<Rgb> colour(size_t(w) * h);
  const float cells = float(kFine * kFine);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum{};
      float a = 0;
      for (int j = 0; j < kFine; ++j)
        for (int i = 0; i < kFine; ++i) {
          const size_t k = size_t(y * kFine + j) * layer.w + size_t(x * kFine + i);
          sum = Add(sum, layer.colour[k]);
          a += layer.alpha[k];
        }
      // Averaging premultiplied colours weights each cell by its coverage, so empty cells do not
      // tint the edges.
      colour[size_t(y) * w + x] = Scale(sum, 1 / cells);
      alpha.cover[size_t(box.y0 + y) * image.width + box.x0 + x] = a / cells;
    }
  if (look.glowRadius > 0) {
    const Mask halo = BlurMask(alpha, int(look.glowRadius));
    for (size_t i = 0; i < halo.cover.size(); ++i)
      if (halo.cover[i] > 0.001f)
        image.pixels[i] = Add(image.pixels[i], Scale(look.glow, halo.cover[i]));
  }
  const Mask shadow =
      ShiftMask(BlurMask(alpha, int(look.shadowBlur)), int(std::lround(look.shadowOffset.x)),
                int(std::lround(look.shadowOffset.y)));
  Paint(image, shadow, look.shadow, look.shadowOpacity);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb& p = image.At(box.x0 + x, box.y0 + y);
      const float a = alpha.At(box.x0 + x, box.y0 + y);
      // The colour already carries its coverage, so just the background is scaled.
      p = Add(Scale(p, 1 - a), colour[size_t(y) * w + x]);
    }
}

}  // namespace

// Gives the body's box without glow or shadow, so it can be smaller than the one PaintLogo
// returns.
LogoBox MeasureLogo(int width, int height, const LetterLayout& layout, const LogoLook& look) {
  return BodyBox(BoundsOf(RenderLetters(width, height, layout), 0.01f), look, width, height);
}

LogoBox PaintLogo(RgbImage& image, const LetterLayout& layout, const LogoLook& look) {
  const LogoBox letters = BoundsOf(RenderLetters(image.width, image.height, layout), 0.01f);
  // With no visible letters the image is left untouched.
  if (letters.x1 <= letters.x0) return {};
  const LogoBox body = BodyBox(letters, look, image.width, image.height);
  const Face face = DrawFace(layout, body);
  Layer layer{face.w, face.h, std::vector<Rgb>(face.cover.size()),
              std::vector<float>(face.cover.size(), 0.0f)};
  DrawBody(layer, face, look);
  // The gradient limits are passed relative to the body box, in image pixels.
  DrawBevel(layer, face, look, float(letters.y0 - body.y0), float(letters.y1 - body.y0));
  Composite(image, layer, body, look);
  // Glow and shadow reach beyond the body, so the returned box grows by their blur and, on the
  // side it falls, by the shadow offset.
  const float spread = look.shadowBlur + std::max(look.glowRadius, 0.0f) * 1.5f;
  return Widen(body, spread - std::min(look.shadowOffset.x, 0.0f),
               spread - std::min(look.shadowOffset.y, 0.0f),
               spread + std::max(look.shadowOffset.x, 0.0f),
               spread + std::max(look.shadowOffset.y, 0.0f), image.width, image.height);
}

}  // namespace artgen
