// The program's icon: a boat under sail at dusk on a rounded tile, drawn
// from shapes at any size with 8 x 8 samples a pixel, so that the small
// sizes desktops ask for stay clean.
#pragma once
#include <cstdint>
#include <vector>

namespace icongen {

// `size` x `size` pixels, 4 bytes each (red, green, blue, alpha), row-major;
// the colours are not premultiplied.
std::vector<uint8_t> DrawIcon(int size);

}  // namespace icongen
