// The tables and frame operations of the credits vortex: every pixel's angle
// and distance terms, filled once in set-up, and the per-frame passes that
// read them. The scene routine strings them together; tests and benchmarks
// call them one by one.
#pragma once
#include <cstdint>

#include "engine3d/real.h"  // FillIntSqrtTable fills intSqrt
#include "video/video.h"

constexpr int32_t kVortexPixels = kFrameBytes;  // row-major like BackBuffer
// The square-root table reaches 269042, the largest index the second radius
// pass forms (column 479 and row 199 from its centre), so that no lookup
// leaves the table and the rings of frame row 150 continue without a break.
constexpr int32_t kVortexSqrtEntries = 269043;
constexpr int32_t kVortexSkyBytes = 256000;  // the sky picture, read as one linear array
constexpr int32_t kVortexSkyStep = 20;       // sky bytes the colours move per frame

struct VortexTables {
  int32_t* angle;    // VortexAngle: 100 x atan2(column offset, row offset), truncated
  int32_t* radius;   // VortexRadius: after both passes
  int32_t* intSqrt;  // IntSqrtTable: entry n = integer part of the square root of n
  int32_t* skyRead;  // angle + radius, what a frame reads per pixel before the offset
};

// Allocates the four tables, in that order; on failure writes "Ditt minne
// suger!" and ends the program with code 1.
VortexTables AllocateVortexTables();
void FreeVortexTables(VortexTables* tables);

// VortexAngle, and the radius pass about the frame centre: the integer
// distance divided by 5.
void FillVortexAngleAndRadius(const VortexTables& tables);
// The second radius pass: 300 runs of 640 distances from (160, 100), each run
// starting 320 entries after the previous one, so it overwrites entries 0 to
// 96319 with two squeezed sets of rings. Then sums angle and radius into
// skyRead, so that a frame reads one table per pixel instead of two.
void FillVortexRadiusRings(const VortexTables& tables);

// target[k] = sky[angle[k] + radius[k] + offset] for every pixel; an index
// below 0 (only in the first frames, as low as -212) reads sky byte 0.
void DrawVortexBackground(uint8_t* target, const VortexTables& tables, const uint8_t* sky,
                          int32_t offset);

// The scene's counters, advanced at the top of each frame.
struct CreditsClock {
  int32_t line;       // s: credit line shown, 0..3, 4 in the last frame
  int32_t lineFrame;  // n: frames within the current line
  int32_t animStep;   // m: frames within the current animation frame
  int32_t animFrame;  // f: animation frame shown, 0..9
  int32_t skyOffset;  // o: sky bytes the colours have moved
};

// Frame-loop steps 2 to 4: the line, frame and animation counters.
void AdvanceCreditsClock(CreditsClock* clock);
