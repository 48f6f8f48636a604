#include "tools/icongen/icon.h"

#include <algorithm>
#include <cmath>

namespace icongen {

namespace {

struct Colour {
  double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kHorizon = 0.64;

// Inside the tile: a square with rounded corners, a little in from the edge.
bool InTile(double x, double y) {
  const double lo = 0.03, hi = 0.97, r = 0.2;
  if (x < lo || x > hi || y < lo || y > hi) return false;
  double cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Left of the line a -> b, so that a triangle listed clockwise holds its inside.
bool LeftOf(double ax, double ay, double bx, double by, double x, double y) {
  return (bx - ax) * (y - ay) - (by - ay) * (x - ax) >= 0;
}

bool InTriangle(const double* p, double x, double y) {
  return LeftOf(p[0], p[1], p[2], p[3], x, y) && LeftOf(p[2], p[3], p[4], p[5], x, y) &&
         LeftOf(p[4], p[5], p[0], p[1], x, y);
}

Colour Sky(double y) {
  return Mix({0.99, 0.72, 0.42}, {0.36, 0.47, 0.74}, std::clamp((kHorizon - y) / 0.55, 0.0, 1.0));
}

Colour Sea(double x, double y) {
  Colour deep = Mix({0.10, 0.32, 0.52}, {0.03, 0.12, 0.26}, (y - kHorizon) / (1 - kHorizon));
  // Two bands of swell, lighter on their crests.
  double swell = std::sin(x * 5 * kPi + y * 40) * 0.5 + 0.5;
  bool crest = std::fmod(y - kHorizon + 0.02 * std::sin(x * 4 * kPi), 0.1) < 0.025;
  return crest ? Mix(deep, {0.45, 0.66, 0.82}, 0.35 + 0.3 * swell) : deep;
}

// The picture at one point of the unit square (y downward), back to front.
Colour Paint(double x, double y) {
  Colour c = y < kHorizon ? Sky(y) : Sea(x, y);
  double sunX = x - 0.27, sunY = y - 0.50;
  if (y < kHorizon && sunX * sunX + sunY * sunY < 0.12 * 0.12) c = {1.0, 0.88, 0.58};
  const double mainSail[] = {0.53, 0.13, 0.83, 0.63, 0.53, 0.63};
  const double jib[] = {0.50, 0.19, 0.50, 0.63, 0.25, 0.62};
  if (InTriangle(mainSail, x, y)) c = Mix({0.99, 0.97, 0.90}, {0.85, 0.82, 0.74}, (y - 0.13) / 0.5);
  if (InTriangle(jib, x, y)) c = Mix({0.95, 0.92, 0.84}, {0.78, 0.75, 0.68}, (y - 0.19) / 0.44);
  if (x >= 0.505 && x <= 0.535 && y >= 0.10 && y <= 0.68) c = {0.30, 0.19, 0.10};
  // The hull: a trapezoid, its deck edge from bow to stern, a light strake.
  double t = (y - 0.66) / 0.12;
  if (t >= 0 && t <= 1 && x >= 0.18 + 0.12 * t && x <= 0.88 - 0.08 * t)
    c = t < 0.28 ? Colour{0.80, 0.56, 0.30} : Mix({0.56, 0.30, 0.14}, {0.36, 0.18, 0.08}, t);
  return c;
}

}  // namespace

std::vector<uint8_t> DrawIcon(int size) {
  constexpr int kSamples = 8;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Colour sum{0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double x = (px + (sx + 0.5) / kSamples) / size;
          double y = (py + (sy + 0.5) / kSamples) / size;
          if (!InTile(x, y)) continue;
          Colour c = Paint(x, y);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
          ++covered;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      double n = covered ? covered : 1;
      out[0] = static_cast<uint8_t>(std::lround(sum.r / n * 255));
      out[1] = static_cast<uint8_t>(std::lround(sum.g / n * 255));
      out[2] = static_cast<uint8_t>(std::lround(sum.b / n * 255));
      out[3] = static_cast<uint8_t>(covered * 255 / (kSamples * kSamples));
    }
  }
  return rgba;
}

}  // namespace icongen
