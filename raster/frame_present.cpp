#include "raster/frame_present.h"

#include "platform/platform.h"
#include "platform/seek.h"
#include "video/video.h"

void PresentFrameInBands(const uint8_t* frame) {
  if (!DrawingUnseen()) return PresentFrame(frame);
  PlatformWaitRetrace();
  PlatformScreenWritten();
  ++FrameBandCopies;
  ++PresentedFrames;
}
