// The boat over a still picture, with a bubble interlude: the boat drifts
// away (departure), four bubble pictures appear one after another on a second
// picture (interlude), then the boat turns, swings out and sails off to the
// left (return). ESC ends the program with exit code 1 during the first two
// phases; the return does not poll.
#pragma once
#include <cstdint>

#include "scenes/boat_parts.h"

constexpr int kBubbleBlocks = 4;
constexpr int32_t kBubbleShowFrames = 151;  // interlude frames per bubble

struct BoatAndBubblesScene {
  SmallBoat boat;
  uint8_t* background;   // 640 x 300, under the boat
  uint8_t* boatPalette;  // set for the return
  uint8_t* interlude;    // 640 x 300, under the bubbles
  uint8_t* interludePalette;
  uint8_t* secondBubblePicture;  // only cut from, held to the end
  uint8_t* bubbles[kBubbleBlocks];
  int32_t turn;  // a: the boat's angle about y during the return
};

// The block the interlude draws at index k, or -1 for the bare picture.
int InterludeBlock(int32_t k);

// Builds, loads and cuts everything; the background's palette is set.
void SetUpBoatAndBubbles(BoatAndBubblesScene* scene);
// The three phases, each to its end condition.
void RunDeparture(BoatAndBubblesScene* scene);
void RunInterlude(BoatAndBubblesScene* scene);
void RunReturn(BoatAndBubblesScene* scene);
// One boat frame: background, boat turned by `turn`, presentation.
void DrawBoatOverBackground(BoatAndBubblesScene* scene, int32_t turn);
void ReleaseBoatAndBubbles(BoatAndBubblesScene* scene);

void BoatAndBubbles();
