/*
 * Gathers the window's DEMO_ settings into one plain struct, turning their numbers into ints and
 * flags.
 */
#include "platform/sdl_settings.h"

#include "services/settings.h"

WindowSettings ReadWindowSettings() {
  WindowSettings s;
  SettingValue size = ReadSetting("DEMO_WINDOW_SIZE");
  // Without a given size the width stays 0, which makes WindowOpen work out a default from the
  // desktop.
  if (size.given) {
    s.width = static_cast<int>(size.width);
    s.height = static_cast<int>(size.height);
    s.sizeOrigin = size.origin;
  }
  // Any other number leaves the flag false, so the shape is 4:3.
  s.squarePixels = ReadSetting("DEMO_ASPECT").number == kAspectSquare;
  s.integerScale = ReadSetting("DEMO_SCALING").number == kScalingInteger;
  s.fullscreen = ReadSetting("DEMO_FULLSCREEN").number != 0;
  s.vsync = ReadSetting("DEMO_VSYNC").number != 0;
  s.display = static_cast<int>(ReadSetting("DEMO_DISPLAY").number);
  return s;
}
