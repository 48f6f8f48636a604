#include "scenes/boat_and_bubbles.h"

#include <cstdlib>
#include <cstring>

#include "engine3d/transform.h"
#include "image/blocks.h"
#include "image/pcx.h"
#include "platform/abort.h"
#include "platform/clock.h"
#include "platform/seek.h"
#include "raster/frame_buffers.h"
#include "raster/frame_present.h"
#include "video/video.h"

namespace {

constexpr int kEscExitCode = 1;
constexpr int32_t kDepartureEndZ = -1024;  // the departure runs while posZ is above this
constexpr int32_t kReturnLastTime = 400;   // t of the return's last frame
constexpr int32_t kSwingTime = 30;         // the return turns and swings out while t is below this
constexpr int32_t kLastInterlude = 5;      // the interlude ends when k reaches this
constexpr int32_t kBubbleKey = 255;        // block bytes of this colour leave the picture showing

// Where a bubble block was cut from and is drawn back.
struct BubbleRect {
  int32_t x0, y0, x1, y1;  // right and bottom exclusive
};

constexpr BubbleRect kLeftBubble = {220, 1, 360, 160};
constexpr BubbleRect kRightBubble = {420, 1, 580, 160};
// Blocks 0 and 1 come from the first bubble picture, 2 and 3 from the second.
constexpr BubbleRect kBubblePlaces[kBubbleBlocks] = {kLeftBubble, kRightBubble, kLeftBubble,
                                                     kRightBubble};
// Right, left, right, left: blocks 2, 1, 4 and 3 counted from one.
constexpr int kInterludeOrder[] = {1, 0, 3, 2};

void CutBubble(BoatAndBubblesScene* scene, const uint8_t* picture, int block) {
  const BubbleRect r = kBubblePlaces[block];
  CutBlock(picture, kFrameWidth, &scene->bubbles[block], r.x0, r.y0, r.x1, r.y1);
}

void DrawInterludeFrame(const BoatAndBubblesScene* scene, int32_t k) {
  if (DrawingUnseen()) return PresentFrameInBands(BackBuffer);
  std::memcpy(BackBuffer, scene->interlude, kFrameBytes);
  const int block = InterludeBlock(k);
  if (block >= 0) {
    const BubbleRect r = kBubblePlaces[block];
    PutBlockKeyed(BackBuffer, scene->bubbles[block], r.x0, r.y0, r.x1, r.y1, kBubbleKey);
  }
  PresentFrameInBands(BackBuffer);
}

}  // namespace

int InterludeBlock(int32_t k) {
  constexpr int32_t count = sizeof(kInterludeOrder) / sizeof(kInterludeOrder[0]);
  return k >= 0 && k < count ? kInterludeOrder[k] : -1;
}

void SetUpBoatAndBubbles(BoatAndBubblesScene* scene) {
  *scene = BoatAndBubblesScene{};
  BuildSmallBoat(&scene->boat);
  FillSinTable();
  std::memset(ZBuf, 0, kFrameBytes * sizeof(int32_t));
  ZBase = 0;
  StandBoatUpright(scene->boat.hull, -200, -5);
  StandBoatUpright(scene->boat.sail, -200, -5);
  ClearScreen();
  uint8_t* palette = nullptr;
  scene->background = LoadPicture("PICS\\kors.pcx", kFrameBytes, &palette);
  SetPalette(palette);
  std::free(palette);
  LoadSmallBoatTextures(&scene->boat, "PICS\\sailtxt2.pcx", "PICS\\boattxt2.pcx",
                        &scene->boatPalette);
  scene->interlude = LoadPicture("PICS\\val.pcx", kFrameBytes, nullptr);
  uint8_t* firstBubbles = LoadPicture("PICS\\bubb1c.pcx", kFrameBytes, nullptr);
  CutBubble(scene, firstBubbles, 0);
  CutBubble(scene, firstBubbles, 1);
  std::free(firstBubbles);
  scene->secondBubblePicture =
      LoadPicture("PICS\\bubb2c.pcx", kFrameBytes, &scene->interludePalette);
  CutBubble(scene, scene->secondBubblePicture, 2);
  CutBubble(scene, scene->secondBubblePicture, 3);
  PlaceSmallBoat(&scene->boat, -190, -45, -50);
}

void DrawBoatOverBackground(BoatAndBubblesScene* scene, int32_t turn) {
  FrameFill fill;
  fill.background = CopyFrameRows;
  fill.backgroundData = scene->background;
  DrawSmallBoatOver(&scene->boat, turn, fill);
  PresentFrameInBands(BackBuffer);
  ZBase += kZBaseStep;
}

// Counts presented frames: 244 of them, ending at posZ -1026, posX 54.
void RunDeparture(BoatAndBubblesScene* scene) {
  do {
    AbortDemo(kEscExitCode);
    MoveSmallBoat(&scene->boat, 1, -4);
    DrawBoatOverBackground(scene, 0);
  } while (scene->boat.hull->posZ > kDepartureEndZ);
}

// Counts presented frames: 150 bare, 151 with each bubble, 152 bare again.
void RunInterlude(BoatAndBubblesScene* scene) {
  std::memcpy(BackBuffer, scene->interlude, kFrameBytes);
  ClearScreen();
  SetPalette(scene->interludePalette);
  CopyToFrameBand(BackBuffer);
  int32_t c = 0;
  int32_t k = -1;
  do {
    AbortDemo(kEscExitCode);
    ++c;
    if (c >= kBubbleShowFrames) {
      c = 0;
      ++k;
    }
    DrawInterludeFrame(scene, k);
  } while (k < kLastInterlude);
}

// Timed by FrameCounter / 2: the boat turns and swings out to the right for
// 30 time units, then sails off to the left and into the distance.
void RunReturn(BoatAndBubblesScene* scene) {
  ClearScreen();
  SetPalette(scene->boatPalette);
  FrameCounter = 0;
  scene->turn = 0;
  int32_t t;
  do {
    t = static_cast<int32_t>(static_cast<uint32_t>(FrameCounter.load()) / 2);
    if (scene->turn > 1023) scene->turn = 0;
    if (t < kSwingTime) {
      MoveSmallBoat(&scene->boat, scene->turn, 2);
      ++scene->turn;
    } else {
      MoveSmallBoat(&scene->boat, -8, -10);
    }
    DrawBoatOverBackground(scene, scene->turn);
  } while (t < kReturnLastTime);
}

void ReleaseBoatAndBubbles(BoatAndBubblesScene* scene) {
  ClearScreen();
  std::free(scene->background);
  std::free(scene->interlude);
  std::free(scene->secondBubblePicture);
  for (uint8_t* block : scene->bubbles) std::free(block);
  std::free(scene->boatPalette);
  std::free(scene->interludePalette);
  FreeSmallBoat(&scene->boat);
  *scene = BoatAndBubblesScene{};
}

void BoatAndBubbles() {
  BoatAndBubblesScene scene;
  SetUpBoatAndBubbles(&scene);
  RunDeparture(&scene);
  RunInterlude(&scene);
  RunReturn(&scene);
  ReleaseBoatAndBubbles(&scene);
}
