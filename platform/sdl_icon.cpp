#include "platform/sdl_icon.h"

#include <cstdint>
#include <string>
#include <vector>

#include "services/data_folder.h"
#include "services/png_write.h"

namespace {

// Beside the executable: the build's icons, then the package's hicolor theme.
const char* const kIconPaths[] = {
    "/../icons/64x64/sailing-demo.png",
    "/../share/icons/hicolor/64x64/apps/sailing-demo.png",
};

}  // namespace

void WindowSetIcon(SDL_Window* window) {
  const std::string bin = ExecutableFolder();
  if (bin.empty()) return;
  for (const char* path : kIconPaths) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!ReadPngRgba(bin + path, &w, &h, &rgba)) continue;
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return;
  }
}
