// Preview PNGs of indexed pictures, for looking at the artwork and for the
// contact sheet.
#pragma once
#include <string>

#include "tools/artgen/picture.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

// Writes the picture as 8-bit RGB through its palette; false on failure.
bool WritePng(const std::string& path, const Picture& picture);

// Writes a true-colour image (components clamped to 0..1); false on failure.
bool WriteRgbPng(const std::string& path, const RgbImage& image);

}  // namespace artgen
