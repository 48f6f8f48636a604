// Lettering drawn as a logo: the letters of a shaped line given depth by a
// rounded bevel lit from one side, a metal or wood fill that bends its bands
// over the bevel, a solid extrusion below and behind, a dark outline round
// the whole, and a soft drop shadow on the picture.
#pragma once
#include "tools/artgen/lettering.h"
#include "tools/artgen/rgb_image.h"
#include "tools/artgen/shapes.h"

namespace artgen {

struct LogoLook {
  Gradient fill;                      // top of the letters (0) to the baseline (1)
  float reflection = 0.35f;           // how far the bevel's tilt moves the fill's bands
  Rgb highlight;                      // the glint where the bevel faces the light
  float shine = 0.8f;                 // strength of the glint
  float bevel = 5;                    // width of the rounded edge, pixels
  Point lightFrom = {-0.55f, -0.7f};  // direction toward the light, screen axes
  Rgb sideNear, sideFar;              // the extrusion, next to the face and at its back
  float depth = 6;                    // how far the extrusion reaches, pixels
  Point depthDirection = {0.55f, 0.85f};
  Rgb outline;
  float outlineWidth = 2;
  Rgb shadow;
  float shadowOpacity = 0.6f;
  Point shadowOffset = {6, 8};
  float shadowBlur = 8;
  Rgb glow;                 // a halo round the logo, added to the picture
  float glowRadius = 0;     // 0: none
  float shadeLow = 0.25f;   // the fill's darkest share, on the bevel turned from the light
  float shadeHigh = 1.45f;  // its brightest, on the bevel facing the light
};

using LogoBox = Box;  // in picture pixels

// Draws the line onto the picture and returns the box it painted.
LogoBox PaintLogo(RgbImage& image, const LetterLayout& layout, const LogoLook& look);

// The box the logo's letters, extrusion and outline cover, without shadow or glow.
LogoBox MeasureLogo(int width, int height, const LetterLayout& layout, const LogoLook& look);

}  // namespace artgen
