/*
 * Writes the boat pictures, then opens the virtual stage on their directory; closing runs through
 * the same stage.
 */
#include "tests/scenes_boat/boat_harness.h"

#include <utility>

#include "tests/scenes_boat/boat_pictures.h"

void OpenBoatStage(BoatStage* stage, int refreshesPerFrame, BandSink sink) {
  WriteBoatPictures(stage->pictures.path);
  RefreshSink refreshSink;
  // An empty sink must stay empty: wrapped in the lambda it would look set and throw when called.
  if (sink)
    refreshSink = [sink = std::move(sink)](uint32_t frames, const uint8_t* band, const uint8_t*) {
      sink(frames, band);
    };
  OpenVirtualStage(&stage->stage, stage->pictures.path, refreshesPerFrame, std::move(refreshSink));
}

void CloseBoatStage(BoatStage* stage) {
  stage->stage.sink = nullptr;
  CloseVirtualStage(&stage->stage);
}
