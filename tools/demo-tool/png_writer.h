// PNG output for the tool's pictures, with the tool's messages.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Writes `height` rows of `width` RGB pixels (3 bytes each). Returns false
// with a message on stderr when the file cannot be written.
bool SavePng(const std::string& path, int width, int height, const uint8_t* rgb);
// The same for a 256-colour picture; see WritePngIndexed.
bool SavePngIndexed(const std::string& path, int width, int height, const uint8_t* palette,
                    const std::function<const uint8_t*(int y)>& row);
