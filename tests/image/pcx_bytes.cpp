/*
 * Builds PCX files in memory from parts: a 128-byte header, row data and a closing palette block.
 * Header fields are written as given, without checks, so tests can make broken files as easily as
 * good ones.
 */
#include "tests/image/pcx_bytes.h"

namespace {

// Low byte first: 640 is stored as 0x80, 0x02.
void Put16(std::string* out, int offset, uint16_t value) {
  (*out)[offset] = static_cast<char>(value & 0xFF);
  (*out)[offset + 1] = static_cast<char>(value >> 8);
}

}  // namespace

PcxFields PictureFields(int width, int height, int bytesPerLine) {
  PcxFields fields;
  // The maximum is inclusive, so width 640 gives 639. A width of 0 would wrap to 65535.
  fields.xMax = static_cast<uint16_t>(width - 1);
  fields.yMax = static_cast<uint16_t>(height - 1);
  fields.bytesPerLine = static_cast<uint16_t>(bytesPerLine);
  return fields;
}

std::string PcxHeaderBytes(const PcxFields& fields) {
  std::string header(128, '\0');
  header[0] = static_cast<char>(fields.manufacturer);
  header[1] = static_cast<char>(fields.version);
  header[2] = static_cast<char>(fields.encoding);
  header[3] = static_cast<char>(fields.bitsPerPixel);
  Put16(&header, 4, fields.xMin);
  Put16(&header, 6, fields.yMin);
  Put16(&header, 8, fields.xMax);
  Put16(&header, 10, fields.yMax);
  Put16(&header, 12, 72);
  Put16(&header, 14, 72);
  header[65] = static_cast<char>(fields.planes);
  Put16(&header, 66, fields.bytesPerLine);
  Put16(&header, 68, 1);
  return header;
}

std::vector<uint8_t> TestPalette() {
  std::vector<uint8_t> palette(768);
  // i * 7 repeats after 256 entries; i / 256 shifts each repeat, so entry 0 is 0 and entry 256 is
  // 1.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return palette;
}

std::string PaletteBlock(uint8_t marker, const std::vector<uint8_t>& palette) {
  std::string block(1, static_cast<char>(marker));
  block.append(palette.begin(), palette.end());
  return block;
}

std::string PcxFile(const PcxFields& fields, const std::string& data, uint8_t marker) {
  return PcxHeaderBytes(fields) + data + PaletteBlock(marker);
}

std::string PicturePcx(int width, int height, const std::vector<uint8_t>& pixels) {
  return MakePcx(width, height, pixels, TestPalette());
}

std::vector<uint8_t> TestPixels(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[y * width + x] = static_cast<uint8_t>(y % 4 == 1 ? 200 + y % 3 : x + 3 * y);
  return pixels;
}

std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
