// The painted world that the slides and backgrounds share, so that the show
// looks like one voyage: sky with sun and clouds, the open sea with waves
// and glitter, a wooden sailing boat seen from the side, islands.
#pragma once
#include <cstdint>

#include "tools/artgen/rgb_image.h"
#include "tools/artgen/shapes.h"

namespace artgen {

struct SkyLook {
  Gradient sky;          // top of the picture (0) to the horizon (1)
  Rgb sun;               // disc colour
  Point sunAt;           // centre in pixels
  float sunRadius = 0;   // 0: no disc
  Rgb glow;              // halo colour added around the sun
  float glowRadius = 0;  // 0: no halo
  Rgb cloudLight, cloudShade;
  float cloudCover = 0;  // 0 clear .. 1 overcast
  uint32_t seed = 1;
};

struct SeaLook {
  Gradient water;  // horizon (0) to the bottom of the picture (1)
  Rgb crest;       // colour that wave crests lean toward
  float waveContrast = 0.3f;
  Rgb glint;                           // sun or moon glitter
  float glintX = 320, glintWidth = 0;  // 0: no glitter
  float roughness = 1;                 // wave height, 1 calm open sea
  uint32_t seed = 2;
};

struct BoatLook {
  Rgb hull, hullShade, stripe, mast, sail, sailShade;
};

void PaintSky(RgbImage& image, int horizon, const SkyLook& look);
void PaintSea(RgbImage& image, int horizon, const SeaLook& look);

// The boat (the lugger of the 3D scenes) with its waterline centre at 'at',
// 'size' pixels from stern to bow, heeled by 'heel' radians (positive leans
// the mast to the right).
void PaintSailboat(RgbImage& image, Point at, float size, float heel, const BoatLook& look);

// A low island on the horizon: its outline and a colour that fades with haze.
void PaintIsland(RgbImage& image, int horizon, float x0, float x1, float height, Rgb colour,
                 uint32_t seed);

// Adds light around a point, falling off smoothly (halos, lamps, glows).
void AddGlow(RgbImage& image, Point at, float radius, Rgb colour);

// A moon in haze: two halos (radii as multiples of the disc's), then the
// disc, its face mottled by seas and darkening toward the rim.
struct MoonLook {
  float haloWide, haloNear;  // halo radii, times the disc's radius
  Rgb haloWideColour, haloNearColour;
  Rgb face, seas, rim;
  float seaScale;  // pixels to a unit of the seas' noise
  uint32_t seaSeed;
  float faceAtRim, faceToCentre;  // the face's share over the rim colour at the rim, and what
                                  // the centre adds to it
};
// The disc it covered.
Mask PaintMoon(RgbImage& image, Point at, float r, const MoonLook& look);

// A lamp's beam as a soft cone from the lamp ('lampHalf' high there) to
// 'to' ('half' high there), blurred by 'blur' pixels.
Mask BeamCone(int width, int height, Point lamp, Point to, float lampHalf, float half, int blur);

// Lettering with a soft drop shadow and a dark rim, filled by a vertical
// gradient from the top of the letters (0) to the baseline (1).
struct TitleLook {
  Gradient fill;
  Rgb rim;
  float rimWidth = 2;
  Rgb shadow;
  float shadowOpacity = 0.6f;
};
void PaintTitle(RgbImage& image, const Mask& letters, float top, float baseline,
                const TitleLook& look);

}  // namespace artgen
