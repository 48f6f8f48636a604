/*
 * Wraps the hook's pixels in a surface for the window's icon.
 */
#include "platform/sdl_icon.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl_config.h"

void WindowSetIcon(SDL_Window* window) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!SdlConfigured().icon || !SdlConfigured().icon(&w, &h, &rgba)) return;
  // The surface borrows rgba's memory, so rgba must outlive it.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
