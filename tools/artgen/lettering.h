// Anti-aliased lettering with FreeType and the DejaVu fonts of Debian's
// fonts-dejavu-core package.
#pragma once
#include <string>

#include "tools/artgen/rgb_image.h"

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

}  // namespace artgen
