// The PCX decoder below LoadPcx: the decoding itself, which reports what went
// wrong and leaves the decision to its caller, and the messages LoadPcx and the
// tools end the program with.
#pragma once
#include <cstdint>
#include <cstdio>

#include "image/pcx_header.h"

// Every way a load can fail, one for each message of the decoder.
enum class PcxError : uint8_t {
  kNone,
  kCannotOpen,     // F001
  kCannotRewind,   // F002
  kWrongHeader,    // no number: the message dumps the header
  kMarkerSeek,     // F003
  kBadMarker,      // F005
  kPixelMemory,    // F006
  kPaletteMemory,  // F007
  kPaletteSeek,    // F008
  kDataSeek,       // F010
  kCannotClose,    // F013
};

// What a decode gives: on success the two buffers, which the caller owns and
// frees with std::free; on a failure no buffer and what the message needs.
struct PcxDecoded {
  PcxError error = PcxError::kNone;
  uint8_t* pixels = nullptr;   // `size` bytes, row r at r x BytesPerLine
  uint8_t* palette = nullptr;  // 769 bytes, the first 768 the palette as stored
  PcxHeader header{};          // the header as read, once it was
  uint8_t marker = 0;          // the byte found in place of the palette marker
};

// The header check, the palette, the two allocations and the run-length
// decoding of the rows on an open stream, which stays open. Never ends the
// program; buffers of a failed decode are freed before it returns.
PcxDecoded DecodePcx(FILE* file, int32_t size);

// The number of the error's message (1 for F001 ... 13 for F013), 0 for none
// and for the header dump.
int PcxErrorNumber(PcxError error);

// Writes the error's message to standard output, naming the file `name`, and
// ends the program with its exit code.
[[noreturn]] void FailPcx(const PcxDecoded& decoded, const char* name);

// LoadPcx on a file-system path taken as given (a tool's argument), with the
// same messages and exit codes; the messages name `path`.
void LoadPcxPath(uint8_t** pixels, const char* path, uint8_t** palette, int32_t size);
