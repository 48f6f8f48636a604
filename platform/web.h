// The web backend: the page's canvas, a 70 Hz refresh clock on the page's
// own time, keys from the page and the BIOS tick counter. The core's waits
// hand control back to the browser (Asyncify), so the page stays live while
// the show waits for a retrace. Its script half is web_library.js.
#pragma once
#include <cstdint>

#include "platform/backend.h"

// What the program hands the page before its screen opens: the viewer's
// settings as values, read from the page's address as from the environment.
struct WebConfig {
  bool squarePixels = false;  // aspect square: 640 x 400 shape instead of 4:3
  bool integerScale = false;  // scaling integer: whole multiples only
  uint32_t startTicks = 0;    // BIOS ticks at refresh 0
};

extern const PlatformBackend WebBackend;
void WebConfigure(const WebConfig& config);  // by the program, before the screen opens
