#include "platform/sdl_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool EnvFlag(const char* name) {
  const char* value = Env(name);
  return value && std::strcmp(value, "0") != 0;
}

}  // namespace

WindowSettings ReadWindowSettings() {
  WindowSettings s;
  if (const char* size = Env("DEMO_WINDOW_SIZE")) {
    if (std::sscanf(size, "%dx%d", &s.width, &s.height) != 2 || s.width < 1 || s.height < 1)
      s.width = s.height = 0;
  }
  if (const char* aspect = Env("DEMO_ASPECT")) s.squarePixels = std::strcmp(aspect, "square") == 0;
  if (const char* scaling = Env("DEMO_SCALING"))
    s.integerScale = std::strcmp(scaling, "integer") == 0;
  s.fullscreen = EnvFlag("DEMO_FULLSCREEN");
  s.vsync = EnvFlag("DEMO_VSYNC");
  if (const char* display = Env("DEMO_DISPLAY")) s.display = std::atoi(display);
  return s;
}
