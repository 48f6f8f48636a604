#include "raster/frame_present.h"

#include <cstring>

#include "platform/screen.h"
#include "platform/seek.h"
#include "platform/timing.h"
#include "raster/row_bands.h"
#include "video/video.h"

namespace {

void CopyRowsToScreen(const void* frame, int32_t first, int32_t last) {
  std::memcpy(Lfb + kFrameBandOffset + kFrameWidth * first,
              static_cast<const uint8_t*>(frame) + kFrameWidth * first,
              size_t{kFrameWidth} * (last - first + 1));
}

}  // namespace

void PresentFrameInBands(const uint8_t* frame) {
  const bool unseen = DrawingUnseen();
  if (BandThreads() == 1 && !unseen) return PresentFrame(frame);
  PlatformWaitRetrace();
  if (!unseen) DrawInBands(kFrameHeight, CopyRowsToScreen, frame);
  PlatformScreenWritten();
  ++FrameBandCopies;
  ++PresentedFrames;
}
