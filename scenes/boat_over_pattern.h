// The boat sailing away over a flowing polar pattern: a 256 x 256 picture
// wrapped around the frame centre (angle picks the column, distance the row)
// streams outward while the boat shrinks into the distance. Does not poll
// for keys: a key pressed here waits for the next scene that does.
#pragma once
#include <cstdint>

#include "scenes/boat_parts.h"
#include "video/video.h"

constexpr int32_t kPolarTableEntries = kFrameBytes;  // one per frame pixel
constexpr int32_t kPatternBytes = 131072;            // the pattern twice, one copy under the other

struct BoatOverPatternScene {
  SmallBoat boat;
  int32_t* polarAngle;     // pattern column offset of every pixel, -156..157
  int32_t* polarDistance;  // scaled distance of every pixel from the centre, 0..124
  int32_t* patternRead;    // the two combined: each pixel's read relative to row 256 + s
  uint8_t* pattern;        // 512 rows of 256: row 256 + n repeats row n
  uint8_t* patternPalette;
  int32_t flow;  // s: pattern rows the picture has streamed, 0..252 in steps of 6
};

// The angle and distance of every pixel of the 640 x 300 frame, row by row.
void FillPolarTables(int32_t* angle, int32_t* distance);

// Builds, loads and fills everything; ends with FrameCounter at 0.
void SetUpBoatOverPattern(BoatOverPatternScene* scene);
// One frame: background, boat, presentation. Returns the frame's time t.
int32_t DrawBoatOverPatternFrame(BoatOverPatternScene* scene);
void ReleaseBoatOverPattern(BoatOverPatternScene* scene);

// The whole scene: until t reaches 175 (350 refreshes).
void BoatOverPattern();
