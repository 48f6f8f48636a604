// The PCX decoder proper: header check, palette, allocations and run-length
// decoding, reading the stream one byte at a time through its buffer.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/pcx_decoder.h"
#include "image/pcx_header.h"
#include "platform/inject.h"

namespace {

// Past the end of the file (or on a read error) every byte reads as 255.
inline uint8_t ReadByte(FILE* file) {
  int c = getc_unlocked(file);
  return c == EOF ? 255 : static_cast<uint8_t>(c);
}

// A seek that fails for real, or because a test named it in the failure
// injection: regular files cannot make most of these seeks fail.
bool Seek(FILE* file, long offset, int whence, const char* injected) {
  return !FailureInjected(injected) && std::fseek(file, offset, whence) == 0;
}

PcxHeader ReadHeader(FILE* file) {
  uint8_t bytes[kPcxHeaderBytes];
  for (uint8_t& byte : bytes) byte = ReadByte(file);
  return ParsePcxHeader(bytes);
}

// Calloc rather than malloc: bytes the picture does not cover read as 0, the
// same on every run.
uint8_t* Allocate(int32_t size, const char* injected) {
  if (size <= 0 || FailureInjected(injected)) return nullptr;
  return static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size), 1));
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

// Everything from the palette marker on, once the header is good.
PcxError DecodeBody(FILE* file, int32_t size, PcxDecoded* d) {
  if (!Seek(file, -kPcxPaletteBlockBytes, SEEK_END, "pcx-seek-marker"))
    return PcxError::kMarkerSeek;
  d->marker = ReadByte(file);
  if (d->marker != kPcxPaletteMarker) return PcxError::kBadMarker;
  d->pixels = Allocate(size, "pcx-pixels");
  if (d->pixels == nullptr) return PcxError::kPixelMemory;
  d->palette = Allocate(kPcxPaletteBlockBytes, "pcx-palette");
  if (d->palette == nullptr) return PcxError::kPaletteMemory;
  if (!Seek(file, -kPcxPaletteBytes, SEEK_END, "pcx-seek-palette")) return PcxError::kPaletteSeek;
  for (int i = 0; i < kPcxPaletteBytes; ++i) d->palette[i] = ReadByte(file);
  if (!Seek(file, kPcxHeaderBytes, SEEK_SET, "pcx-seek-data")) return PcxError::kDataSeek;
  DecodeRows(file, d->header, d->pixels, size);
  return PcxError::kNone;
}

}  // namespace

PcxDecoded DecodePcx(FILE* file, int32_t size) {
  PcxDecoded d;
  if (!Seek(file, 0, SEEK_SET, "pcx-seek-start")) {
    d.error = PcxError::kCannotRewind;
    return d;
  }
  d.header = ReadHeader(file);
  d.error = PcxHeaderSupported(d.header) ? DecodeBody(file, size, &d) : PcxError::kWrongHeader;
  if (d.error == PcxError::kNone) return d;
  std::free(d.pixels);
  std::free(d.palette);
  d.pixels = d.palette = nullptr;
  return d;
}
