// The mosaic and swirl scene: set-up, the held picture and the mosaic counted
// in presented frames, the swirl zoomer timed by FrameCounter, release.
#include "scenes/mosaic_swirl.h"

#include <algorithm>
#include <cstdlib>

#include "image/blocks.h"
#include "image/pcx.h"
#include "platform/clock.h"
#include "platform/seek.h"
#include "raster/frame_buffers.h"
#include "raster/frame_present.h"
#include "scenes/mosaic_swirl_tables.h"
#include "video/video.h"

namespace {

constexpr int32_t kHoldFrames = 200;
constexpr int32_t kMosaicFrames = 600;
constexpr int32_t kZoomerEndTime = 150;  // FrameCounter / 2: 300 refreshes
constexpr int32_t kPhaseWrap = 640;      // one period of SineTable640
constexpr int32_t kOverlayKey = 255;     // overlay colour that lets the mosaic show
constexpr int32_t kOverlayTop = 150;
constexpr int32_t kOverlayBottom = 300;

struct MosaicScene {
  SwirlTables tables;
  uint8_t* texture;  // the swirl texture, 256 x 256
  uint8_t* swirlPalette;
  uint8_t* mosaic;  // the 640 x 300 picture of the first two phases
  uint8_t* overlayPicture;
  uint8_t* overlayPalette;  // never loaded into the DAC
  uint8_t* overlay;         // 200 x 150 block cut from the overlay picture
};

void SetUp(MosaicScene* scene) {
  scene->tables = AllocateSwirlTables();
  FillSwirlTables(scene->tables);
  ClearScreen();
  // When drawing goes unseen, `Mosaic` presents BackBuffer as it stands, even on its first frame,
  // so it must be black by then.
  std::fill_n(BackBuffer, kFrameBytes, uint8_t{0});
  LoadPcx(&scene->texture, "PICs\\qnarkpal.pcx", &scene->swirlPalette, kSwirlBytes);
  uint8_t* mosaicPalette = nullptr;
  LoadPcx(&scene->mosaic, "pics\\knarkare.pcx", &mosaicPalette, kFrameBytes);
  SetPalette(mosaicPalette);
  // This palette is done with once it is in the DAC; `swirlPalette` has to stay until `Zoomer`
  // loads it.
  std::free(mosaicPalette);
  LoadPcx(&scene->overlayPicture, "pics\\pipa2.pcx", &scene->overlayPalette, kFrameBytes);
  CutBlock(scene->overlayPicture, 640, &scene->overlay, 250, kOverlayTop, 450, kOverlayBottom);
}

void Hold(const MosaicScene& scene) {
  CopyToFrameBand(scene.mosaic);
  for (int32_t i = 0; i < kHoldFrames; ++i) PresentFrameInBands(scene.mosaic);
}

void Mosaic(const MosaicScene& scene) {
  MosaicClock clock = {};
  while (clock.frame < kMosaicFrames) {
    // The clock advances before the visibility test, so block size and sway keep pace through
    // unseen frames. At frame 200 the size control is 33, giving blocks of 33 / 2 + 1 = 17; at
    // frame 600 it is 64, giving 33.
    const int32_t size = AdvanceMosaicClock(&clock);
    if (DrawingUnseen()) {
      PresentFrameInBands(BackBuffer);
      continue;
    }
    // The fill rewrites the whole frame, which wipes the overlay from its previous columns, so it
    // must come before the keyed block.
    MosaicFill(scene.mosaic, BackBuffer, size, size);
    const OverlaySpan span = OverlaySway(scene.tables.sine640, clock.frame);
    PutBlockKeyed(BackBuffer, scene.overlay, span.x0, kOverlayTop, span.x1, kOverlayBottom,
                  kOverlayKey);
    PresentFrameInBands(BackBuffer);
  }
}

void Zoomer(const MosaicScene& scene) {
  SetPalette(scene.swirlPalette);
  FrameCounter = 0;
  int32_t frame = 0;
  int32_t offset = 0;
  int32_t phase = 0;
  uint32_t t = 0;
  do {
    t = static_cast<uint32_t>(FrameCounter.load()) / 2;
    ++frame;
    // Asked once per frame so that build and draw agree; two differing answers could tile an image
    // left from an earlier frame.
    const bool seen = !DrawingUnseen();
    if (seen) BuildSwirlImage(scene.tables, scene.texture, frame, offset);
    offset += kSwirlStep;
    phase += 2;
    // The phase runs 2, 4 .. 638, 0. `ZoomerStepAt` also reads 160 entries further on, at most
    // entry 798. Phase 160 gives a = 4096 and b = 0: one texel per pixel, unturned.
    if (phase >= kPhaseWrap) phase = 0;
    if (seen) DrawZoomer(BackBuffer, scene.tables.image, ZoomerStepAt(scene.tables.sine640, phase));
    PresentFrameInBands(BackBuffer);
  } while (t < kZoomerEndTime);
}

void Release(MosaicScene* scene) {
  std::free(scene->texture);
  std::free(scene->mosaic);
  std::free(scene->overlayPicture);
  std::free(scene->overlay);
  std::free(scene->overlayPalette);
  std::free(scene->swirlPalette);
  FreeSwirlTables(&scene->tables);
}

}  // namespace

void MosaicSwirl() {
  MosaicScene scene = {};
  SetUp(&scene);
  Hold(scene);
  Mosaic(scene);
  Zoomer(scene);
  Release(&scene);
}
