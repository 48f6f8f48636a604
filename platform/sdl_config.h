// What the program hands the window backend before its screen opens: the
// viewer's settings as values, and the program's services the window calls
// back on. The backend reads no setting and writes no file of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The window's shape and place.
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

struct SdlConfig {
  const char* programName = "demo";  // how the backend's messages start
  uint32_t startTicks = 0;           // BIOS ticks at refresh 0
  int volume = -1;                   // 0 to 100; -1 keeps the output's own
  bool notes = true;                 // the notes drawn over the picture
  bool soundMessages = false;        // the audio library's own messages on stderr
  // The window's settings, asked for when it opens, once SDL has counted the
  // displays (0 when it cannot), so that the display's range is known.
  WindowSettings (*window)(int displays) = nullptr;
  // Tells that the size from `origin` does not fit the desktop.
  void (*warnSize)(const std::string& origin, const std::string& problem,
                   const std::string& instead) = nullptr;
  // F12: writes what the window shows; the name written, or empty with the
  // reason in `why`.
  std::string (*screenshot)(int64_t refresh, const uint8_t* screen, const uint8_t* dac,
                            std::string* why) = nullptr;
  // The window's icon as 32-bit RGBA rows; false keeps the desktop's.
  bool (*icon)(int* width, int* height, std::vector<uint8_t>* rgba) = nullptr;
};

void SdlConfigure(const SdlConfig& config);  // by the program, before the screen opens
const SdlConfig& SdlConfigured();            // by the backend's pieces
