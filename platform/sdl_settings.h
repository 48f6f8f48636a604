// Settings of the real backend's window, read once from the environment.
#pragma once
#include <string>

struct WindowSettings {
  int width = 0;  // 0: the default size for the aspect
  int height = 0;
  bool squarePixels = false;  // DEMO_ASPECT=square: 640 x 400 shape instead of 4:3
  bool integerScale = false;  // DEMO_SCALING=integer: whole multiples only
  bool fullscreen = false;    // DEMO_FULLSCREEN=1
  bool vsync = false;         // DEMO_VSYNC=1: wait for the monitor, at the cost of exact pacing
  int display = 0;            // DEMO_DISPLAY=N
};

WindowSettings ReadWindowSettings();
