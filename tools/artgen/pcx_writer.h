// The PCX encoder: version 5, 8 bits per pixel, one plane, run-length
// encoded, with the 769-byte palette block at the end. The output depends on
// the picture alone, so the same picture always gives the same bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/picture.h"

namespace artgen {

// Bytes per encoded row: the width rounded up to even, as readers expect;
// the pad byte is 0. The decoder of the show uses this as its row stride.
int PcxBytesPerLine(int width);

std::vector<uint8_t> EncodePcx(const Picture& picture);

// Writes the encoded picture; false (with errno set) when the file cannot be written.
bool WritePcxFile(const std::string& path, const Picture& picture);

}  // namespace artgen
