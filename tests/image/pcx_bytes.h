// Crafted PCX files for the image tests: a header with any field values and
// the palette block with any marker; rows are encoded by EncodePcxRows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pcx_fixture.h"

// The header fields the decoder looks at; the defaults are a good header of
// a 0 x 0 picture.
struct PcxFields {
  uint8_t manufacturer = 10;
  uint8_t version = 5;
  uint8_t encoding = 1;
  uint8_t bitsPerPixel = 8;
  uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  uint8_t planes = 1;
  uint16_t bytesPerLine = 0;
};

// A good header for `width` x `height` with the given stride.
PcxFields PictureFields(int width, int height, int bytesPerLine);

std::string PcxHeaderBytes(const PcxFields& fields);  // 128 bytes

// 768 bytes, different in every entry and component.
std::vector<uint8_t> TestPalette();
// The marker byte and the 768 palette bytes.
std::string PaletteBlock(uint8_t marker = 12, const std::vector<uint8_t>& palette = TestPalette());

// Header, data and palette block.
std::string PcxFile(const PcxFields& fields, const std::string& data, uint8_t marker = 12);

// A good picture of width x height pixels, stride padded to even with 0,
// with TestPalette.
std::string PicturePcx(int width, int height, const std::vector<uint8_t>& pixels);

// Pixels x + 3 y (mod 256) and a few runs, the same for every call.
std::vector<uint8_t> TestPixels(int width, int height);

std::string Bytes(const std::vector<uint8_t>& bytes);
