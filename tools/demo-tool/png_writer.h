// PNG output for the tool's pictures, through libpng.
#pragma once
#include <cstdint>
#include <string>

// Writes `height` rows of `width` RGB pixels (3 bytes each). Returns false
// with a message on stderr when the file cannot be written.
bool WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb);

// The 640 x 400 screen through a DAC of 6-bit entries as RGB; with
// `aspect` stretched to 640 x 480 (nearest rows), the shape of the original display.
void ScreenToRgb(const uint8_t* screen, const uint8_t* dac, bool aspect, uint8_t* rgb);
