/*
 * Computes a brightness for each texel of a sail from its position and the seed: a smooth base
 * first, then fixed amounts taken off for stitching.
 */
#include "tools/artgen/sail_cloth.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/boat_textures.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318531f;
constexpr int kClothWidth = 26;

}  // namespace

Field SailCloth(uint32_t seed) {
  Field cloth = MakeField(kTextureSize, kTextureSize);
  for (int v = 0; v < kTextureSize; ++v)
    for (int u = 0; u < kTextureSize; ++u) {
      // Cloths repeat every 26 texels; with the offset of 5, the first full seam pair falls at u =
      // 21 and 24.
      const int inCloth = (u + 5) % kClothWidth;
      const bool seam = inCloth == 0 || inCloth == 3;
      const float weave =
          FractalNoise(float(u) / 3, float(v) / 3, 1 << 16, 1 << 16, 2, seed) - 0.5f;
      // Half a sine each way: 0 at the sail's edges, 1 in its middle.
      const float belly = std::sin(kTau / 2 * std::clamp(float(u - 3) / 247, 0.0f, 1.0f)) *
                          std::sin(kTau / 2 * std::clamp(float(v - 14) / 186, 0.0f, 1.0f));
      const bool hem = (v >= 14 && v < 22) || (v > 192 && v <= 200);
      const bool reef = v >= 160 && v <= 161 && (u + 7) % 14 < 2;
      // Deductions add up where details cross, hence the final clamp.
      float b = 0.7f + 0.22f * belly + 0.08f * weave;
      if (hem) b -= 0.3f;
      if (seam) b -= 0.3f;
      if (reef) b -= 0.45f;
      cloth.At(u, v) = std::clamp(b, 0.0f, 1.0f);
    }
  return cloth;
}

}  // namespace artgen
