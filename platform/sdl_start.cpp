#include "platform/sdl_start.h"

bool SdlStartSubsystem(Uint32 subsystem) {
  // Read by SDL when it starts its event loop, which the audio and video
  // subsystems both do; SDL's handlers would turn SIGINT and SIGTERM into a
  // window-close event, which ends the show with 1 instead of 130 or 143.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(subsystem) == 0;
}
