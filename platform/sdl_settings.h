// Settings of the real backend's window, read once from the settings.
#pragma once
#include <string>

struct WindowSettings {
  int width = 0;  // 0: the default size for the aspect
  int height = 0;
  std::string sizeOrigin;     // where the size was given, as its warnings name it
  bool squarePixels = false;  // aspect square: 640 x 400 shape instead of 4:3
  bool integerScale = false;  // scaling integer: whole multiples only
  bool fullscreen = false;
  bool vsync = false;  // wait for the monitor, at the cost of exact pacing
  int display = 0;
};

WindowSettings ReadWindowSettings();
