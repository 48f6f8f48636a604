// The 128-byte PCX header and the subset of the format the decoder accepts.
#pragma once
#include <cstdint>

constexpr int kPcxHeaderBytes = 128;        // image data starts here
constexpr int kPcxPaletteBlockBytes = 769;  // marker byte 12 and 768 palette bytes, at the end
constexpr int kPcxPaletteBytes = 768;       // 256 x red, green, blue, 8 bits each
constexpr uint8_t kPcxPaletteMarker = 12;

// 16-bit fields are little-endian and unsigned in the file.
struct PcxHeader {
  uint8_t manufacturer;             // 10 for ZSoft
  uint8_t version;                  // 5: with the 256-colour palette
  uint8_t encoding;                 // not examined: the data is always run-length decoded
  uint8_t bitsPerPixel;             // 8
  uint16_t xMin, yMin, xMax, yMax;  // pixels; rows run from yMin to yMax inclusive
  uint16_t hDpi, vDpi;
  uint8_t colorMap[48];  // the 16-colour palette, not used
  uint8_t reserved;
  uint8_t planes;         // 1
  uint16_t bytesPerLine;  // bytes of a decoded row, the output's row stride
  uint16_t paletteInfo;
  uint8_t filler[58];
};

PcxHeader ParsePcxHeader(const uint8_t bytes[kPcxHeaderBytes]);
// Version 5, 8 bits per pixel, one plane, from ZSoft.
bool PcxHeaderSupported(const PcxHeader& header);
// yMax - yMin + 1, or 0 when yMax is below yMin.
uint32_t PcxRowCount(const PcxHeader& header);
