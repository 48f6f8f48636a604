// Opening and closing picture files around the decoder, and the one place
// where a decoder's error becomes a message and an exit code.
#include "image/pcx.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "image/pcx_decoder.h"
#include "platform/inject.h"
#include "platform/process.h"
#include "services/file_names.h"
#include "services/regular_file.h"

namespace {

struct PcxMessage {
  PcxError error;
  int number;  // the F-number of the message
  int exitCode;
  const char* format;  // with the file name for %s
};

constexpr PcxMessage kMessages[] = {
    {PcxError::kCannotOpen, 1, 2, "Error: Can not access file '%s'!(F001)\n"},
    {PcxError::kCannotRewind, 2, 2, "Error: Can not read file '%s' (F002)\n"},
    {PcxError::kWrongHeader, 0, 2, "Error: Wrong pcx header '%s'"},
    {PcxError::kMarkerSeek, 3, 1, "Error, Can not read file '%s' F003\n"},
    {PcxError::kBadMarker, 5, 4, "Error: Pcx palette is corrupt. F005\n"},
    {PcxError::kPixelMemory, 6, 2, "Error: Can not Allocate memory for pcx pic. F006\n"},
    {PcxError::kPaletteMemory, 7, 2, "Error: Can not Allocate memory for pcx pic. F007\n"},
    {PcxError::kPaletteSeek, 8, 1, "Error Can not read file '%s' F008\n"},
    {PcxError::kDataSeek, 10, 1, "Error, Can not read file '%s' F010\n"},
    {PcxError::kCannotClose, 13, 1, "Error, Can not close file '%s' F013\n"},
};

const PcxMessage* MessageOf(PcxError error) {
  for (const PcxMessage& m : kMessages)
    if (m.error == error) return &m;
  return nullptr;
}

void PrintHeader(const PcxHeader& header) {
  std::printf("Header\n------\n");
  std::printf("Manufacturer= %d\n", header.manufacturer);
  std::printf("Version=%d\n", header.version);
  std::printf("Bits/Pixel=%d\n", header.bitsPerPixel);
  std::printf("Color planes=%d\n", header.planes);
}

[[noreturn]] void Fail(PcxError error, const char* name) {
  PcxDecoded d;
  d.error = error;
  FailPcx(d, name);
}

// Decodes and closes the open file. A read-only file hardly ever fails to
// close, so tests can name the close in the failure injection.
void DecodeAndClose(FILE* file, const char* name, uint8_t** pixels, uint8_t** palette,
                    int32_t size) {
  PcxDecoded d = DecodePcx(file, size);
  if (d.error != PcxError::kNone) FailPcx(d, name);
  *pixels = d.pixels;
  *palette = d.palette;
  bool closed = std::fclose(file) == 0;
  if (!closed || FailureInjected("pcx-close")) Fail(PcxError::kCannotClose, name);
}

}  // namespace

int PcxErrorNumber(PcxError error) {
  const PcxMessage* m = MessageOf(error);
  return m == nullptr ? 0 : m->number;
}

void FailPcx(const PcxDecoded& decoded, const char* name) {
  const PcxMessage* m = MessageOf(decoded.error);
  if (m == nullptr) ExitProgram(1);
  std::printf(m->format, name);
  if (decoded.error == PcxError::kWrongHeader) PrintHeader(decoded.header);
  if (decoded.error == PcxError::kBadMarker) std::printf("Pallette error no: %d\n", decoded.marker);
  // The message is out before the sound layer is closed on the way out.
  std::fflush(stdout);
  ExitProgram(m->exitCode);
}

void LoadPcx(uint8_t** pixels, const char* name, uint8_t** palette, int32_t size) {
  FILE* file = nullptr;
  {
    // The path is dropped before any failure can leave this function.
    std::string path;
    if (ResolveFileName(name, &path)) file = OpenRegularStream(path.c_str());
  }
  if (file == nullptr) Fail(PcxError::kCannotOpen, name);
  DecodeAndClose(file, name, pixels, palette, size);
}

uint8_t* LoadPicture(const char* name, int32_t size, uint8_t** palette) {
  uint8_t* pixels = nullptr;
  uint8_t* colours = nullptr;
  LoadPcx(&pixels, name, &colours, size);
  if (palette != nullptr)
    *palette = colours;
  else
    std::free(colours);
  return pixels;
}

void LoadPcxPath(uint8_t** pixels, const char* path, uint8_t** palette, int32_t size) {
  FILE* file = OpenRegularStream(path);
  if (file == nullptr) Fail(PcxError::kCannotOpen, path);
  DecodeAndClose(file, path, pixels, palette, size);
}
