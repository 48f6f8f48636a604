// Anti-aliased lettering with FreeType and the DejaVu fonts of Debian's
// fonts-dejavu-core package.
#pragma once
#include <string>

#include "tools/artgen/rgb_image.h"
#include "tools/artgen/shapes.h"

namespace artgen {

enum class Typeface { kSansBold, kSerifBold, kSansCondensedBold, kSerif };

// Coverage of a line of text (Latin-1 letters are enough for the show),
// its pen starting at x with the baseline at y. Size is the em in pixels.
Mask RenderText(int width, int height, Typeface face, float size, const std::string& text, float x,
                float y);

// Advance width of the text in pixels, kerning included.
float MeasureText(Typeface face, float size, const std::string& text);

// RenderText centred on column cx.
Mask RenderCentredText(int width, int height, Typeface face, float size, const std::string& text,
                       float cx, float y);

// A line drawn as a logo rather than set: the outlines thickened, slanted,
// the first letter of every word enlarged, and the baseline bent into an
// arch. Positions and sizes are in picture pixels.
struct LetterLayout {
  Typeface face = Typeface::kSerifBold;
  float size = 60;  // em of the ordinary letters
  std::string text;
  float cx = 0, baseline = 0;  // centre of the line and its baseline at the centre
  float tracking = 0;          // space added after every letter
  float weight = 0;            // outline growth, a share of the em (0.02 is a heavy stroke)
  float slant = 0;             // sideways lean per unit of height (0.2 is a brisk italic)
  float arch = 0;              // how far the middle rises above the ends (negative sags)
  float initialScale = 1;      // the first letter of every word, relative to the others
  float stretch = 1;           // height relative to width
};

// Coverage of the line on a grid 'scale' times finer than the picture, whose
// cell (0, 0) lies at the picture's point 'origin'.
Mask RenderLetters(int width, int height, const LetterLayout& layout, float scale = 1,
                   Point origin = {});

}  // namespace artgen
