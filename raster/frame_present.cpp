/*
 * Hands a seen frame to PresentFrame; an unseen one still makes the retrace wait and
 * screen-written calls.
 */
#include "raster/frame_present.h"

#include "platform/screen.h"
#include "platform/seek.h"
#include "platform/timing.h"
#include "video/video.h"

void PresentFrameInBands(const uint8_t* frame) {
  if (!DrawingUnseen()) return PresentFrame(frame);
  PlatformWaitRetrace();
  PlatformScreenWritten();
  ++FrameBandCopies;
  ++PresentedFrames;
}
