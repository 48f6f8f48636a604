// Opening and closing picture files around the decoder; the failures of the
// first and last step (F001, F013).
#include "image/pcx.h"

#include <cstdio>
#include <string>

#include "image/pcx_decoder.h"
#include "platform/file_names.h"
#include "platform/inject.h"
#include "platform/process.h"

namespace {

[[noreturn]] void FailCannotAccess(const char* name) {
  std::printf("Error: Can not access file '%s'!(F001)\n", name);
  std::fflush(stdout);
  ExitProgram(2);
}

// Steps 2 to 13 on a file that is open; closes it. A read-only file hardly
// ever fails to close, so tests can name the close in the failure injection.
void DecodeAndClose(FILE* file, const char* name, uint8_t** pixels, uint8_t** palette,
                    int32_t size) {
  DecodePcxStream(file, name, pixels, palette, size);
  bool closed = std::fclose(file) == 0;
  if (!closed || FailureInjected("pcx-close")) FailPcxClose(name);
}

}  // namespace

void LoadPcx(uint8_t** pixels, const char* name, uint8_t** palette, int32_t size) {
  FILE* file = nullptr;
  {
    // The path is dropped before any failure can leave this function.
    std::string path;
    if (ResolveFileName(name, &path)) file = std::fopen(path.c_str(), "rb");
  }
  if (file == nullptr) FailCannotAccess(name);
  DecodeAndClose(file, name, pixels, palette, size);
}

void LoadPcxPath(uint8_t** pixels, const char* path, uint8_t** palette, int32_t size) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) FailCannotAccess(path);
  DecodeAndClose(file, path, pixels, palette, size);
}
