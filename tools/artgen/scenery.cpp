#include "tools/artgen/scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/noise.h"

namespace artgen {
namespace {

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float CloudDensity(const SkyLook& look, int x, int y, int horizon) {
  // Clouds flatten toward the horizon, as layers seen at a distance do.
  const float depth = float(y) / float(std::max(horizon, 1));
  const float squash = 1.0f + 3.0f * depth * depth;
  const float n = FractalNoise(float(x) / 150.0f, float(y) * squash / 45.0f, 1 << 20, 1 << 20, 5, look.seed);
  return SmoothStep(1.0f - look.cloudCover * 0.75f, 1.05f - look.cloudCover * 0.45f, n);
}

}  // namespace

void PaintSky(RgbImage& image, int horizon, const SkyLook& look) {
  FillRows(image, 0, horizon, look.sky);
  if (look.glowRadius > 0) AddGlow(image, look.sunAt, look.glowRadius, look.glow);
  if (look.sunRadius > 0) {
    Mask disc = FillShape(image.width, image.height, {Ellipse(look.sunAt.x, look.sunAt.y, look.sunRadius, look.sunRadius)});
    for (int y = horizon; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) disc.cover[size_t(y) * image.width + x] = 0;
    Paint(image, disc, look.sun);
  }
  if (look.cloudCover <= 0) return;
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float density = CloudDensity(look, x, y, horizon);
      if (density <= 0) continue;
      const float lit = SmoothStep(0.0f, 1.0f, 1.0f - float(y) / float(horizon) * 0.7f - density * 0.4f);
      image.At(x, y) = Mix(image.At(x, y), Mix(look.cloudShade, look.cloudLight, lit), density * 0.95f);
    }
}

void PaintSea(RgbImage& image, int horizon, const SeaLook& look) {
  const float depthRows = float(image.height - horizon);
  for (int y = horizon; y < image.height; ++y) {
    const float rows = float(y - horizon) + 1.5f;  // distance shrinks as rows grow
    const float distance = 60.0f / rows;
    const Rgb base = SampleGradient(look.water, float(y - horizon) / depthRows);
    for (int x = 0; x < image.width; ++x) {
      const float wx = (float(x) - 320.0f) * distance / 60.0f;
      const float wave = FractalNoise(wx * 0.9f, distance * 2.2f, 1 << 20, 1 << 20, 4, look.seed);
      const float ripple = (wave - 0.5f) * look.roughness;
      Rgb c = Mix(base, look.crest, std::clamp(ripple * look.waveContrast * 3.0f, -0.5f, 1.0f));
      if (look.glintWidth > 0) {
        const float across = (float(x) - look.glintX) / (look.glintWidth * (0.4f + 0.6f * rows / depthRows));
        const float band = std::exp(-across * across);
        const float sparkle = SmoothStep(0.45f, 0.75f, wave + 0.25f * band);
        c = Add(c, Scale(look.glint, band * sparkle));
      }
      image.At(x, y) = c;
    }
  }
}

void PaintSailboat(RgbImage& image, Point at, float size, float heel, const BoatLook& look) {
  const float s = size / 200.0f;  // the boat is drawn in a 200-unit frame, stern at -100
  auto place = [&](const Outline& o) { return Place(o, s, heel, at); };
  auto paint = [&](const Outline& o, Rgb colour) {
    Paint(image, FillShape(image.width, image.height, {place(o)}), colour);
  };
  Outline hull{{-96, -20}};
  CurveTo(hull, {-30, -14}, {40, -16}, {104, -32});
  CurveTo(hull, {96, -12}, {86, 4}, {62, 12});
  CurveTo(hull, {20, 18}, {-50, 16}, {-82, 8});
  hull.push_back({-96, -20});
  paint(hull, look.hull);
  Outline lower{{-88, 0}, {84, 0}};
  CurveTo(lower, {80, 6}, {72, 9}, {62, 12});
  CurveTo(lower, {20, 18}, {-50, 16}, {-82, 8});
  paint(lower, look.hullShade);
  std::vector<Point> sheer;
  for (int i = 0; i <= 20; ++i) {
    const float t = float(i) / 20.0f;
    sheer.push_back({-94 + 196 * t, -17 - 3 * t - 10 * t * t * t * t});
  }
  paint(Stroke(sheer, 3.0f), look.stripe);
  paint(Rectangle(2, -232, 7, -18), look.mast);
  Outline main{{0, -226}};
  CurveTo(main, {-30, -160}, {-62, -90}, {-86, -34});
  main.push_back({0, -32});
  paint(main, look.sail);
  Outline mainShade{{0, -226}, {-86, -34}, {-40, -33}};
  Paint(image, FillShape(image.width, image.height, {place(mainShade)}), look.sailShade, 0.35f);
  Outline jib{{10, -212}};
  CurveTo(jib, {50, -150}, {80, -90}, {100, -36});
  jib.push_back({12, -36});
  paint(jib, look.sail);
  Outline jibShade{{10, -212}, {100, -36}, {58, -36}};
  Paint(image, FillShape(image.width, image.height, {place(jibShade)}), look.sailShade, 0.3f);
  paint(Stroke({{-90, -34}, {4, -31}}, 3.0f), look.mast);
  paint(Stroke({{-60, -22}, {60, -24}}, 2.0f), look.deck);
}

void PaintIsland(RgbImage& image, int horizon, float x0, float x1, float height, Rgb colour,
                 uint32_t seed) {
  Outline island{{x0, float(horizon) + 1}};
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    const float hump = std::max(std::sin(t * 3.14159265f), 0.0f);  // sin(pi) in float is just below 0
    const float rough = 0.75f + 0.5f * FractalNoise(t * 6.0f, 0.5f, 1 << 20, 1 << 20, 3, seed);
    island.push_back({x0 + (x1 - x0) * t, float(horizon) - height * std::pow(hump, 0.6f) * rough});
  }
  island.push_back({x1, float(horizon) + 1});
  Paint(image, FillShape(image.width, image.height, {island}), colour);
}

void AddGlow(RgbImage& image, Point at, float radius, Rgb colour) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = std::hypot(float(x) - at.x, float(y) - at.y) / radius;
      const float w = std::exp(-d * d * 2.0f) * 0.7f + std::exp(-d * 3.0f) * 0.3f;
      if (w > 0.002f) image.At(x, y) = Add(image.At(x, y), Scale(colour, w));
    }
}

void PaintTitle(RgbImage& image, const Mask& letters, float top, float baseline, const TitleLook& look) {
  const Mask shadow = ShiftMask(BlurMask(GrowMask(letters, int(look.rimWidth)), 6), 4, 5);
  Paint(image, shadow, look.shadow, look.shadowOpacity);
  Paint(image, GrowMask(letters, int(look.rimWidth)), look.rim);
  PaintWith(image, letters, [&](int, int y) {
    return SampleGradient(look.fill, (float(y) - top) / std::max(baseline - top, 1.0f));
  });
}

}  // namespace artgen
