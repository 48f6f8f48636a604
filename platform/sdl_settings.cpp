#include "platform/sdl_settings.h"

#include "platform/setting_rules.h"

WindowSettings ReadWindowSettings() {
  WindowSettings s;
  SettingValue size = EnvSetting("DEMO_WINDOW_SIZE");
  if (size.given) {
    s.width = static_cast<int>(size.width);
    s.height = static_cast<int>(size.height);
  }
  s.squarePixels = EnvSetting("DEMO_ASPECT").number == 1;
  s.integerScale = EnvSetting("DEMO_SCALING").number == 1;
  s.fullscreen = EnvSetting("DEMO_FULLSCREEN").number == 1;
  s.vsync = EnvSetting("DEMO_VSYNC").number == 1;
  s.display = static_cast<int>(EnvSetting("DEMO_DISPLAY").number);
  return s;
}
