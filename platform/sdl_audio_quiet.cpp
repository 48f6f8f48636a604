#include "platform/sdl_audio_quiet.h"

#include <dlfcn.h>

#include "platform/sdl_config.h"

namespace {

// The library's error handler: file, line, function, error number, then a
// printf format and its arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void Discard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAudioLibraryMessages() {
  static bool done = false;
  if (done) return;
  done = true;
  if (SdlConfigured().soundMessages) return;
  // Loaded here, it is the same instance SDL opens later, so the handler
  // stays in force; it is kept loaded for the program's life.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (set != nullptr) set(Discard);
}
