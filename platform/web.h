// The web backend: the page's canvas, a 70 Hz refresh clock on the page's
// own time, keys from the page and the BIOS tick counter. The core's waits
// hand control back to the browser (Asyncify), so the page stays live while
// the show waits for a retrace. Its script half is web_library.js.
#pragma once
#include "platform/platform.h"

extern const PlatformBackend WebBackend;
