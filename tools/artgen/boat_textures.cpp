#include "tools/artgen/boat_textures.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/noise.h"

namespace artgen {

const Gradient kBoatWood = {
    {0, Hex(0x2a1608)}, {0.45f, Hex(0x6a3a18)}, {0.78f, Hex(0xa8642c)}, {1, Hex(0xd89a5a)}};
const Gradient kBoatCanvas = {
    {0, Hex(0x6a5e4c)}, {0.55f, Hex(0xa89a80)}, {0.85f, Hex(0xf2e6cc)}, {1, Hex(0xfff8ea)}};

namespace {

constexpr int kPlankHeight = 17;
constexpr int kPanelHeight = 26;
constexpr float kTau = 6.28318531f;

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Drawn with planks along the first coordinate; the hull texture swaps them.
float Plank(int u, int v, uint32_t seed) {
  const int plank = v / kPlankHeight;
  const int within = v % kPlankHeight;
  const float tone = 0.72f + 0.16f * HashUnit(uint32_t(plank), 7, seed);
  // Grain: growth rings cut at a slant, bent by slow noise, finer streaks on top.
  const float bend =
      FractalNoise(float(u) / 48.0f, float(v) / 10.0f, 1 << 16, 1 << 16, 3, seed + 11);
  const float rings =
      0.5f + 0.5f * std::sin((float(v) * 0.9f + bend * 14.0f + float(plank) * 3.1f) * 1.7f);
  const float streak =
      FractalNoise(float(u) / 9.0f, float(v) * 0.8f, 1 << 16, 1 << 16, 2, seed + 23);
  float b = tone - 0.13f * rings * rings - 0.10f * (streak - 0.5f);
  // Each plank is a little rounded: lighter in the middle, shaded at the seams.
  const float across = (float(within) + 0.5f) / float(kPlankHeight);
  b -= 0.18f * std::pow(std::abs(across * 2 - 1), 3.0f);
  if (within == 0) b = 0.12f + 0.08f * b;
  // Butt joints where two planks of one strake meet, staggered strake by strake.
  const int joint = int(Hash(uint32_t(plank), 3, seed) % 256u);
  for (int j = 0; j < 2; ++j) {
    const int at = (joint + j * 128) % 256;
    const int d = std::abs(u - at);
    if (d == 0) b = 0.18f;
    if ((d == 3) && (within == 4 || within == kPlankHeight - 4)) b = 0.15f;  // nail heads
  }
  return std::clamp(b, 0.0f, 1.0f);
}

// The sail's corners in texture space: aft head, fore head, fore foot, aft foot.
constexpr float kSailCorners[4][2] = {{3, 14}, {250, 27}, {235, 195}, {46, 200}};

float SegmentDistance(float px, float py, const float* a, const float* b) {
  const float dx = b[0] - a[0], dy = b[1] - a[1];
  const float t =
      std::clamp(((px - a[0]) * dx + (py - a[1]) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - a[0] - t * dx, py - a[1] - t * dy);
}

float EdgeDistance(float u, float v) {
  float nearest = 1e9f;
  for (int e = 0; e < 4; ++e)
    nearest = std::min(nearest, SegmentDistance(u, v, kSailCorners[e], kSailCorners[(e + 1) % 4]));
  return nearest;
}

float Canvas(int u, int v, uint32_t seed) {
  const float weave = 0.025f * float(((u & 1) ^ (v & 1)) * 2 - 1);
  const float fibre =
      0.06f * (FractalNoise(float(u) / 3.0f, float(v) / 12.0f, 1 << 16, 1 << 16, 2, seed) - 0.5f);
  const float billow =
      0.07f * std::sin(float(u) / 256.0f * kTau * 0.5f) + 0.04f * std::sin(float(v) / 50.0f);
  const int panel = v / kPanelHeight;
  const int within = v % kPanelHeight;
  float b = 0.86f + 0.03f * HashUnit(uint32_t(panel), 5, seed) + weave + fibre + billow;
  // Doubled seam: two rows of stitching and the overlap shaded between them.
  if (within == 0 || within == 3) b -= 0.22f;
  if (within == 1 || within == 2) b -= 0.08f;
  if ((within == 0 || within == 3) && (u % 4 == 0)) b -= 0.08f;
  // The boltrope and tabling along the four edges of the sail's outline.
  const float edge = EdgeDistance(float(u), float(v));
  b -= 0.16f * (1.0f - SmoothStep(4.0f, 7.0f, edge));
  if (edge < 1.5f) b -= 0.2f;
  // A row of reef points across the lower cloths.
  const float reefV = 150.0f + (float(u) - 128.0f) * 0.02f;
  if (std::abs(float(v) - reefV) < 1.5f && u % 16 >= 7 && u % 16 <= 8 && edge > 6) b -= 0.35f;
  return std::clamp(b, 0.0f, 1.0f);
}

}  // namespace

Field PlankField(uint32_t seed) {
  Field field = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) field.At(u, v) = Plank(v, u, seed);
  return field;
}

float SailEdgeDistance(float u, float v) { return EdgeDistance(u, v); }

Field CanvasField(uint32_t seed) {
  Field field = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) field.At(u, v) = Canvas(u, v, seed);
  return field;
}

}  // namespace artgen
