/*
 * Picks each field out of the raw bytes by its offset, so struct padding and host byte order play
 * no part. Parsing accepts any values; PcxHeaderSupported judges them afterwards.
 */
#include "image/pcx_header.h"

#include <cstring>

namespace {

uint16_t Word(const uint8_t* bytes, int offset) {
  // Low byte first: 0x80 then 0x02 gives 0x0280, or 640.
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

PcxHeader ParsePcxHeader(const uint8_t bytes[kPcxHeaderBytes]) {
  PcxHeader header;
  header.manufacturer = bytes[0];
  header.version = bytes[1];
  header.encoding = bytes[2];
  header.bitsPerPixel = bytes[3];
  header.xMin = Word(bytes, 4);
  header.yMin = Word(bytes, 6);
  header.xMax = Word(bytes, 8);
  header.yMax = Word(bytes, 10);
  header.hDpi = Word(bytes, 12);
  header.vDpi = Word(bytes, 14);
  std::memcpy(header.colorMap, bytes + 16, sizeof header.colorMap);
  header.reserved = bytes[64];
  header.planes = bytes[65];
  header.bytesPerLine = Word(bytes, 66);
  header.paletteInfo = Word(bytes, 68);
  std::memcpy(header.filler, bytes + 70, sizeof header.filler);
  return header;
}

bool PcxHeaderSupported(const PcxHeader& header) {
  return header.manufacturer == 10 && header.version == 5 && header.bitsPerPixel == 8 &&
         header.planes == 1;
}

uint32_t PcxRowCount(const PcxHeader& header) {
  // Both ends count: 0 to 299 is 300 rows, and 0 to 65535 is 65536, too large for 16 bits.
  return header.yMax < header.yMin ? 0 : uint32_t{header.yMax} - header.yMin + 1;
}
