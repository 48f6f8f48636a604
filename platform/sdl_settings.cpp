/*
 * Gathers the window's settings, as ReadSetting yields them, into one WindowSettings.
 */
#include "platform/sdl_settings.h"

#include "platform/settings.h"

WindowSettings ReadWindowSettings() {
  WindowSettings s;
  SettingValue size = ReadSetting("DEMO_WINDOW_SIZE");
  // Without a given size both stay 0, and WindowOpen then picks the default size.
  if (size.given) {
    s.width = static_cast<int>(size.width);
    s.height = static_cast<int>(size.height);
  }
  s.squarePixels = ReadSetting("DEMO_ASPECT").number == 1;
  s.integerScale = ReadSetting("DEMO_SCALING").number == 1;
  s.fullscreen = ReadSetting("DEMO_FULLSCREEN").number == 1;
  s.vsync = ReadSetting("DEMO_VSYNC").number == 1;
  s.display = static_cast<int>(ReadSetting("DEMO_DISPLAY").number);
  return s;
}
