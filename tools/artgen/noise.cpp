/*
 * Turns lattice coordinates and a seed into repeatable noise: integer hashing gives each lattice
 * corner a value, ValueNoise blends the four corners round a point, and FractalNoise sums that at
 * rising frequencies.
 */
#include "tools/artgen/noise.h"

#include <cmath>

namespace artgen {
namespace {

// % keeps the sign of the dividend, so -1 with period 8 gives -1 and is lifted to 7.
int Wrap(int value, int period) {
  const int m = value % period;
  return m < 0 ? m + period : m;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
  uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float HashUnit(uint32_t a, uint32_t b, uint32_t seed) {
  // A float holds 24 bits exactly, so the result stays below 1.
  return float(Hash(a, b, seed) >> 8) / float(1 << 24);
}

float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = int(fx), y0 = int(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto at = [&](int i, int j) {
    return HashUnit(uint32_t(Wrap(i, periodX)), uint32_t(Wrap(j, periodY)), seed);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, int periodX, int periodY, int octaves, uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * ValueNoise(x, y, periodX, periodY, seed + uint32_t(o));
    total += weight;
    // Periods double with the coordinates, so each octave still closes at the first one's tile
    // edge.
    x *= 2, y *= 2, periodX *= 2, periodY *= 2, weight *= 0.5f;
  }
  return sum / total;
}

}  // namespace artgen
