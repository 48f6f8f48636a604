// Preview PNGs of indexed pictures, for looking at the artwork and for the
// contact sheet.
#pragma once
#include <string>

#include "tools/artgen/picture.h"

namespace artgen {

// Writes the picture as 8-bit RGB through its palette; false on failure.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace artgen
