// The PCX decoder proper: header check, palette, allocations and run-length
// decoding, reading the stream one byte at a time through its buffer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/pcx_decoder.h"
#include "image/pcx_header.h"
#include "platform/process.h"

namespace {

// Past the end of the file (or on a read error) every byte reads as 255.
inline uint8_t ReadByte(FILE* file) {
  int c = getc_unlocked(file);
  return c == EOF ? 255 : static_cast<uint8_t>(c);
}

[[noreturn]] void FailWithFileName(const char* format, const char* name, int code) {
  std::printf(format, name);
  ExitProgram(code);
}

void SeekOrFail(FILE* file, long offset, int whence, const char* format, const char* name,
                int code) {
  if (std::fseek(file, offset, whence) != 0) FailWithFileName(format, name, code);
}

[[noreturn]] void FailWrongHeader(const PcxHeader& header, const char* name) {
  std::printf("Error: Wrong pcx header '%s'", name);
  std::printf("Header\n------\n");
  std::printf("Manufacturer= %d\n", header.manufacturer);
  std::printf("Version=%d\n", header.version);
  std::printf("Bits/Pixel=%d\n", header.bitsPerPixel);
  std::printf("Color planes=%d\n", header.planes);
  ExitProgram(2);
}

PcxHeader ReadHeader(FILE* file) {
  uint8_t bytes[kPcxHeaderBytes];
  for (uint8_t& byte : bytes) byte = ReadByte(file);
  return ParsePcxHeader(bytes);
}

void CheckPaletteMarker(FILE* file, const char* name) {
  SeekOrFail(file, -kPcxPaletteBlockBytes, SEEK_END, "Error, Can not read file '%s' F003\n",
             name, 1);
  uint8_t marker = ReadByte(file);
  if (marker == kPcxPaletteMarker) return;
  std::printf("Error: Pcx palette is corrupt. F005\n");
  std::printf("Pallette error no: %d\n", marker);
  ExitProgram(4);
}

// Calloc rather than malloc: bytes the picture does not cover read as 0, the
// same on every run.
void AllocateOrFail(uint8_t** buffer, int32_t size, const char* message) {
  *buffer = size > 0 ? static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size), 1)) : nullptr;
  if (*buffer != nullptr) return;
  std::printf("%s", message);
  ExitProgram(2);
}

// Decodes one row into row[0 .. limit), limit <= bytesPerLine; a run that
// reaches past the limit is cut there and the rest of it dropped.
void DecodeRow(FILE* file, uint8_t* row, int64_t limit) {
  int64_t x = 0;
  while (x < limit) {
    uint8_t b = ReadByte(file);
    if (b < 192) {
      row[x++] = b;
      continue;
    }
    int64_t count = b & 63;
    uint8_t value = ReadByte(file);
    int64_t stored = count < limit - x ? count : limit - x;
    std::memset(row + x, value, static_cast<size_t>(stored));
    x += count;
  }
}

// Rows follow each other at the stride bytesPerLine; decoding ends at the
// last row or once the buffer of `size` bytes is full.
void DecodeRows(FILE* file, const PcxHeader& header, uint8_t* pixels, int32_t size) {
  const int64_t stride = header.bytesPerLine;
  const uint32_t rows = PcxRowCount(header);
  int64_t room = size;
  uint8_t* row = pixels;
  for (uint32_t r = 0; r < rows && room > 0; ++r) {
    int64_t limit = stride < room ? stride : room;
    DecodeRow(file, row, limit);
    if (limit < stride) return;
    row += stride;
    room -= stride;
  }
}

}  // namespace

void DecodePcxStream(FILE* file, const char* name, uint8_t** pixels, uint8_t** palette,
                     int32_t size) {
  SeekOrFail(file, 0, SEEK_SET, "Error: Can not read file '%s' (F002)\n", name, 2);
  PcxHeader header = ReadHeader(file);
  if (!PcxHeaderSupported(header)) FailWrongHeader(header, name);
  CheckPaletteMarker(file, name);
  AllocateOrFail(pixels, size, "Error: Can not Allocate memory for pcx pic. F006\n");
  AllocateOrFail(palette, kPcxPaletteBlockBytes,
                 "Error: Can not Allocate memory for pcx pic. F007\n");
  SeekOrFail(file, -kPcxPaletteBytes, SEEK_END, "Error Can not read file '%s' F008\n", name, 1);
  for (int i = 0; i < kPcxPaletteBytes; ++i) (*palette)[i] = ReadByte(file);
  SeekOrFail(file, kPcxHeaderBytes, SEEK_SET, "Error, Can not read file '%s' F010\n", name, 1);
  DecodeRows(file, header, *pixels, size);
}
