// A picture slide: the picture in the letterbox band for a number of BIOS ticks.
#include "image/slides.h"

#include <cstdlib>

#include "image/pcx.h"
#include "platform/clock.h"
#include "platform/timing.h"
#include "video/video.h"

void ShowPicture(const char* name, int32_t ticks) {
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  LoadPcx(&pixels, name, &palette, kFrameBytes);
  // The palette first: during the copy the old picture shows in the new colours.
  SetPalette(palette);
  CopyToFrameBand(pixels);
  std::free(pixels);
  std::free(palette);
  // Elapsed ticks are counted from the noted value, so midnight neither ends
  // nor lengthens the wait; a wait of 0 reads the counter once.
  const uint32_t start = PlatformReadTicks();
  uint32_t now = start;
  while (int64_t{BiosTicksElapsed(start, now)} < ticks) now = PlatformReadTicks();
}
