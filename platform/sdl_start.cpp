#include "platform/sdl_start.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kX11Attempts = 2;
constexpr auto kX11Retry = std::chrono::milliseconds(200);

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool SdlStartSubsystem(Uint32 subsystem) {
  // Read by SDL when it starts its event loop, which the audio and video
  // subsystems both do; SDL's handlers would turn SIGINT and SIGTERM into a
  // window-close event, which ends the show with 1 instead of 130 or 143.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(subsystem) == 0;
}

bool SdlStartVideo(std::string* x11Error) {
  x11Error->clear();
  if (Set("SDL_VIDEODRIVER") || !Set("DISPLAY")) return SdlStartSubsystem(SDL_INIT_VIDEO);
  for (int attempt = 0; attempt < kX11Attempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kX11Retry);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    bool started = SdlStartSubsystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) return true;
    *x11Error = SDL_GetError();
  }
  return SdlStartSubsystem(SDL_INIT_VIDEO);
}
