// The PCX decoder proper: header check, palette, allocations and run-length
// decoding, reading the stream one byte at a time through its buffer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/pcx_decoder.h"
#include "image/pcx_header.h"
#include "platform/inject.h"
#include "platform/process.h"

namespace {

// Past the end of the file (or on a read error) every byte reads as 255.
inline uint8_t ReadByte(FILE* file) {
  int c = getc_unlocked(file);
  return c == EOF ? 255 : static_cast<uint8_t>(c);
}

// The message is out before the sound layer is closed on the way out.
[[noreturn]] void FailPcx(int code) {
  std::fflush(stdout);
  ExitProgram(code);
}

// A seek that fails for real, or because a test named it in the failure
// injection: regular files cannot make most of these seeks fail.
void SeekOrFail(FILE* file, long offset, int whence, const char* injected, const char* format,
                const char* name, int code) {
  if (!FailureInjected(injected) && std::fseek(file, offset, whence) == 0) return;
  std::printf(format, name);
  FailPcx(code);
}

[[noreturn]] void FailWrongHeader(const PcxHeader& header, const char* name) {
  std::printf("Error: Wrong pcx header '%s'", name);
  std::printf("Header\n------\n");
  std::printf("Manufacturer= %d\n", header.manufacturer);
  std::printf("Version=%d\n", header.version);
  std::printf("Bits/Pixel=%d\n", header.bitsPerPixel);
  std::printf("Color planes=%d\n", header.planes);
  FailPcx(2);
}

PcxHeader ReadHeader(FILE* file) {
  uint8_t bytes[kPcxHeaderBytes];
  for (uint8_t& byte : bytes) byte = ReadByte(file);
  return ParsePcxHeader(bytes);
}

void CheckPaletteMarker(FILE* file, const char* name) {
  SeekOrFail(file, -kPcxPaletteBlockBytes, SEEK_END, "pcx-seek-marker",
             "Error, Can not read file '%s' F003\n", name, 1);
  uint8_t marker = ReadByte(file);
  if (marker == kPcxPaletteMarker) return;
  std::printf("Error: Pcx palette is corrupt. F005\n");
  std::printf("Pallette error no: %d\n", marker);
  FailPcx(4);
}

// Calloc rather than malloc: bytes the picture does not cover read as 0, the
// same on every run.
void AllocateOrFail(uint8_t** buffer, int32_t size, const char* injected, const char* message) {
  bool refused = size <= 0 || FailureInjected(injected);
  *buffer = refused ? nullptr : static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size), 1));
  if (*buffer != nullptr) return;
  std::printf("%s", message);
  FailPcx(2);
}

// Decodes one row into row[0 .. limit), limit <= BytesPerLine; a run that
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

// Rows follow each other at the stride BytesPerLine; decoding ends after the
// last row or once the buffer of `size` bytes is full, so a row that only
// partly fits is cut at the buffer's end like a run at the row's end.
void DecodeRows(FILE* file, const PcxHeader& header, uint8_t* pixels, int32_t size) {
  const int64_t stride = header.bytesPerLine;
  const uint32_t rows = PcxRowCount(header);
  int64_t room = size;
  uint8_t* row = pixels;
  for (uint32_t r = 0; r < rows && room > 0; ++r) {
    int64_t limit = stride < room ? stride : room;
    DecodeRow(file, row, limit);
    row += limit;
    room -= limit;
  }
}

}  // namespace

void DecodePcxStream(FILE* file, const char* name, uint8_t** pixels, uint8_t** palette,
                     int32_t size) {
  SeekOrFail(file, 0, SEEK_SET, "pcx-seek-start", "Error: Can not read file '%s' (F002)\n", name,
             2);
  PcxHeader header = ReadHeader(file);
  if (!PcxHeaderSupported(header)) FailWrongHeader(header, name);
  CheckPaletteMarker(file, name);
  AllocateOrFail(pixels, size, "pcx-pixels", "Error: Can not Allocate memory for pcx pic. F006\n");
  AllocateOrFail(palette, kPcxPaletteBlockBytes, "pcx-palette",
                 "Error: Can not Allocate memory for pcx pic. F007\n");
  SeekOrFail(file, -kPcxPaletteBytes, SEEK_END, "pcx-seek-palette",
             "Error Can not read file '%s' F008\n", name, 1);
  for (int i = 0; i < kPcxPaletteBytes; ++i) (*palette)[i] = ReadByte(file);
  SeekOrFail(file, kPcxHeaderBytes, SEEK_SET, "pcx-seek-data",
             "Error, Can not read file '%s' F010\n", name, 1);
  DecodeRows(file, header, *pixels, size);
}

void FailPcxClose(const char* name) {
  std::printf("Error, Can not close file '%s' F013\n", name);
  FailPcx(1);
}
