/*
 * Paints skies, seas, boats, islands, moons, beams and titles onto a shared canvas, back to front,
 * so the order of calls decides what covers what. Shapes become coverage masks that are blurred,
 * shifted or clipped by one another before colour is blended through them. PaintSea replaces every
 * pixel from the horizon down, so it has to follow PaintSky, whose glow spills below the horizon,
 * and come before anything that stands on the water. Textures come from seeded noise, so equal
 * inputs repeat the same picture.
 */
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
  // Grows from 1 at the top to nearly 4 at the horizon, so the noise is crossed faster and clouds
  // get thinner there.
  const float squash = 1.0f + 3.0f * depth * depth;
  const float n =
      FractalNoise(float(x) / 150.0f, float(y) * squash / 45.0f, 1 << 20, 1 << 20, 5, look.seed);
  // More cover lowers both thresholds and widens the soft edge between them: cover 0.5 fades in
  // over noise 0.625 to 0.825, cover 1 over 0.25 to 0.6.
  return SmoothStep(1.0f - look.cloudCover * 0.75f, 1.05f - look.cloudCover * 0.45f, n);
}

}  // namespace

void PaintSky(RgbImage& image, int horizon, const SkyLook& look) {
  FillRows(image, 0, horizon, look.sky);
  if (look.glowRadius > 0) AddGlow(image, look.sunAt, look.glowRadius, look.glow);
  if (look.sunRadius > 0) {
    Mask disc = FillShape(image.width, image.height,
                          {Ellipse(look.sunAt.x, look.sunAt.y, look.sunRadius, look.sunRadius)});
    // Cuts the disc off at the horizon, so a low sun appears half set.
    for (int y = horizon; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) disc.cover[size_t(y) * image.width + x] = 0;
    Paint(image, disc, look.sun);
  }
  if (look.cloudCover <= 0) return;
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float density = CloudDensity(look, x, y, horizon);
      if (density <= 0) continue;
      // High, thin cloud is light; low or dense cloud is shaded. At the top row a density of 1
      // gives 0.6, which the smooth step turns into about 0.65.
      const float lit =
          SmoothStep(0.0f, 1.0f, 1.0f - float(y) / float(horizon) * 0.7f - density * 0.4f);
      image.At(x, y) =
          Mix(image.At(x, y), Mix(look.cloudShade, look.cloudLight, lit), density * 0.95f);
    }
}

void PaintSea(RgbImage& image, int horizon, const SeaLook& look) {
  const float depthRows = float(image.height - horizon);
  for (int y = horizon; y < image.height; ++y) {
    // The added 1.5 keeps the division below finite on the horizon row, where distance is 40; it
    // falls to 1 when rows is 60.
    const float rows = float(y - horizon) + 1.5f;  // distance shrinks as rows grow
    const float distance = 60.0f / rows;
    const Rgb base = SampleGradient(look.water, float(y - horizon) / depthRows);
    for (int x = 0; x < image.width; ++x) {
      // This equals (x - 320) / rows: neighbouring pixels lie far apart in the noise near the
      // horizon and close together near the viewer, so waves grow toward the bottom. The
      // perspective centres on column 320 whatever the image width.
      const float wx = (float(x) - 320.0f) * distance / 60.0f;
      const float wave = FractalNoise(wx * 0.9f, distance * 2.2f, 1 << 20, 1 << 20, 4, look.seed);
      const float ripple = (wave - 0.5f) * look.roughness;
      // Noise above 0.5 leans toward the crest colour and noise below it gets a negative share. A
      // wave of 0.7 with roughness 1 and contrast 0.3 gives 0.18.
      Rgb c = Mix(base, look.crest, std::clamp(ripple * look.waveContrast * 3.0f, -0.5f, 1.0f));
      if (look.glintWidth > 0) {
        // The glitter path widens from about 0.4 of glintWidth at the horizon to about its full
        // value at the bottom.
        const float across =
            (float(x) - look.glintX) / (look.glintWidth * (0.4f + 0.6f * rows / depthRows));
        const float band = std::exp(-across * across);
        // The band lowers the bar for sparkling: on the path's axis a wave of 0.2 begins to glint
        // and 0.5 glints fully, while far from it 0.45 and 0.75 are needed.
        const float sparkle = SmoothStep(0.45f, 0.75f, wave + 0.25f * band);
        c = Add(c, Scale(look.glint, band * sparkle));
      }
      image.At(x, y) = c;
    }
  }
}

// The boat of the show: a beamy clinker-built hull, a short mast and a lug
// sail hung from a yard, drawn in a 200-unit frame with the stern at -100,
// the bow at +100 and the waterline at 0 (up is negative).
void PaintSailboat(RgbImage& image, Point at, float size, float heel, const BoatLook& look) {
  // Converts frame units to pixels; stroke widths are given in frame units too and so scale with
  // the boat.
  const float s = size / 200.0f;
  auto mask = [&](const Outline& o) {
    return FillShape(image.width, image.height, {Place(o, s, heel, at)});
  };
  auto paint = [&](const Outline& o, Rgb colour, float opacity = 1) {
    Paint(image, mask(o), colour, opacity);
  };
  // Mast and yard behind the sail, then the sail with its cloths.
  paint(Rectangle(2, -116, 6.5f, -30), look.mast);
  Outline pennant{{6, -116}, {30, -112}, {6, -108}};
  paint(pennant, look.stripe);
  Outline sail{{-66, -96}};
  CurveTo(sail, {-20, -100}, {20, -98}, {61, -92});
  CurveTo(sail, {62, -72}, {59, -50}, {54, -34});
  CurveTo(sail, {20, -30}, {-14, -30}, {-46, -33});
  CurveTo(sail, {-56, -56}, {-61, -76}, {-66, -96});
  const Mask cloth = mask(sail);
  PaintWith(image, cloth, [&](int x, int) {
    // Uses the screen column, so the shading does not turn with the heel. The shade's share is 0.6
    // at the left edge, 0.3 above the boat's centre and 0 at the right edge.
    const float across = (float(x) - at.x) / (size * 0.6f);
    return Mix(look.sail, look.sailShade, std::clamp(0.5f - across, 0.0f, 1.0f) * 0.6f);
  });
  for (int seam = 1; seam < 6; ++seam) {
    const float y = -96 + 10.5f * float(seam);
    Mask line = mask(Stroke({{-70, y}, {64, y + 3}}, 0.9f));
    // The seam lines run past the sail on both sides; multiplying by its coverage trims them and
    // keeps the edge soft.
    for (size_t i = 0; i < line.cover.size(); ++i) line.cover[i] *= cloth.cover[i];
    Paint(image, line, look.sailShade, 0.7f);
  }
  paint(Stroke({{-70, -96}, {64, -93}}, 3.0f), look.mast);
  // The hull: raked transom, rising sheer, nearly plumb stem, full bilge.
  Outline hull{{-96, -30}};
  CurveTo(hull, {-40, -27}, {40, -28}, {100, -40});
  CurveTo(hull, {99, -24}, {98, -8}, {96, 3});
  CurveTo(hull, {40, 8}, {-50, 8}, {-88, 3});
  CurveTo(hull, {-91, -8}, {-94, -20}, {-96, -30});
  // Kept because the reflection, the planking and the strakes' trimming all need it. The
  // reflection is painted first so that the hull covers its upper part.
  const Mask body = mask(hull);
  // Its blurred reflection below, and a line of foam where it meets the water.
  Paint(image, ShiftMask(BlurMask(body, int(6 * s) + 2), 0, int(22 * s)), look.hullShade, 0.45f);
  PaintWith(image, body, [&](int, int y) {
    const float down = std::clamp((float(y) - (at.y - 30 * s)) / (34 * s), 0.0f, 1.0f);
    return Mix(look.hull, look.hullShade, down);
  });
  // Lapped strakes follow the sheer down the side.
  for (int strake = 1; strake < 4; ++strake) {
    const float drop = 8.5f * float(strake);
    std::vector<Point> line;
    for (int i = 0; i <= 16; ++i) {
      const float t = float(i) / 16;
      // The fourth power holds the upward sweep back until near the bow: at t = 0.5 it is only a
      // sixteenth of its full value. Lower strakes sweep up less, about 8.7 units for the first
      // and 4 for the third.
      line.push_back({-94 + 192 * t, -29 + drop + 1.5f * t - 11 * t * t * t * t * (1 - drop / 40)});
    }
    Mask lap = mask(Stroke(line, 0.9f));
    for (size_t i = 0; i < lap.cover.size(); ++i) lap.cover[i] *= body.cover[i];
    Paint(image, lap, look.hullShade, 0.8f);
  }
  std::vector<Point> sheer;
  for (int i = 0; i <= 16; ++i) {
    const float t = float(i) / 16;
    sheer.push_back({-96 + 196 * t, -29 - 1.5f * t - 10 * t * t * t * t});
  }
  paint(Stroke(sheer, 3.0f), look.stripe);
  Paint(image, BlurMask(mask(Stroke({{-92, 3}, {-20, 5}, {60, 5}, {100, 2}}, 3.0f)), 3), look.sail,
        0.55f);
}

void PaintIsland(RgbImage& image, int horizon, float x0, float x1, float height, Rgb colour,
                 uint32_t seed) {
  // The outline starts and ends one row below the horizon, which closes the base under the
  // shoreline.
  Outline island{{x0, float(horizon) + 1}};
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / steps;
    const float hump =
        std::max(std::sin(t * 3.14159265f), 0.0f);  // sin(pi) in float is just below 0
    const float rough = 0.75f + 0.5f * FractalNoise(t * 6.0f, 0.5f, 1 << 20, 1 << 20, 3, seed);
    // The exponent below 1 steepens the shores and broadens the top: a hump of 0.5 becomes 0.66.
    // Roughness runs from 0.75 to 1.25, so a peak may pass 'height' by a quarter.
    island.push_back({x0 + (x1 - x0) * t, float(horizon) - height * std::pow(hump, 0.6f) * rough});
  }
  island.push_back({x1, float(horizon) + 1});
  Paint(image, FillShape(image.width, image.height, {island}), colour);
}

void AddGlow(RgbImage& image, Point at, float radius, Rgb colour) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float d = std::hypot(float(x) - at.x, float(y) - at.y) / radius;
      // A broad core plus a slower tail, together 1 at the centre. The radius is a scale and not a
      // limit: about 0.11 is left there, and the cutoff comes between 1.8 and 1.9 radii.
      const float w = std::exp(-d * d * 2.0f) * 0.7f + std::exp(-d * 3.0f) * 0.3f;
      if (w > 0.002f) image.At(x, y) = Add(image.At(x, y), Scale(colour, w));
    }
}

Mask PaintMoon(RgbImage& image, Point at, float r, const MoonLook& look) {
  // Both halos go on before the disc, which then covers their bright centres.
  AddGlow(image, at, r * look.haloWide, look.haloWideColour);
  AddGlow(image, at, r * look.haloNear, look.haloNearColour);
  const Mask disc = FillShape(image.width, image.height, {Ellipse(at.x, at.y, r, r, 64)});
  PaintWith(image, disc, [&](int x, int y) {
    const float dx = (float(x) - at.x) / r, dy = (float(y) - at.y) / r;
    // Height of a unit sphere over this pixel: 1 at the centre, 0.8 at dx = 0.6, 0 at the edge.
    // Edge pixels can lie just outside the circle, where the root would be NaN without the max.
    const float rim = std::sqrt(std::max(1 - dx * dx - dy * dy, 0.0f));
    const float seas = FractalNoise(float(x) / look.seaScale, float(y) / look.seaScale, 1 << 16,
                                    1 << 16, 3, look.seaSeed);
    const Rgb face = Mix(look.face, look.seas, std::clamp((seas - 0.52f) * 3, 0.0f, 0.7f));
    // The square root keeps most of the face bright and gathers the darkening at the edge: a
    // height of 0.8 still counts as 0.89.
    return Mix(look.rim, face, look.faceAtRim + look.faceToCentre * std::pow(rim, 0.5f));
  });
  return disc;
}

Mask BeamCone(int width, int height, Point lamp, Point to, float lampHalf, float half, int blur) {
  // Both half heights are measured up and down from the axis, so the opening at the lamp is twice
  // lampHalf. They are not turned with the beam, which narrows as it gets steeper.
  return BlurMask(FillShape(width, height,
                            {{{lamp.x, lamp.y - lampHalf},
                              {to.x, to.y - half},
                              {to.x, to.y + half},
                              {lamp.x, lamp.y + lampHalf}}}),
                  blur);
}

void PaintTitle(RgbImage& image, const Mask& letters, float top, float baseline,
                const TitleLook& look) {
  // Built from the letters already grown by the rim, so that the shadow shows beyond the rim
  // painted over it. The rim width is cut to whole pixels.
  const Mask shadow = ShiftMask(BlurMask(GrowMask(letters, int(look.rimWidth)), 6), 4, 5);
  Paint(image, shadow, look.shadow, look.shadowOpacity);
  Paint(image, GrowMask(letters, int(look.rimWidth)), look.rim);
  PaintWith(image, letters, [&](int, int y) {
    // The max guards against a zero height; parts below the baseline pass 1 and take the
    // gradient's last colour.
    return SampleGradient(look.fill, (float(y) - top) / std::max(baseline - top, 1.0f));
  });
}

}  // namespace artgen
