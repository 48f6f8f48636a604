// The tables and frame operations of the mosaic and swirl scene: the mosaic
// fill with its run-on blocks, the overlay's sway, the swirl image built by
// polar mapping and the zoomer that tiles it over the frame. The scene routine
// strings them together; tests and benchmarks call them one by one.
#pragma once
#include <cstdint>

constexpr int32_t kSwirlSide = 256;  // the swirl image and texture are 256 x 256
constexpr int32_t kSwirlBytes = 65536;
constexpr int32_t kSwirlSineEntries = 1280;
constexpr int32_t kSwirlSqrtEntries = 33000;  // above 128^2 + 128^2, the largest distance index
constexpr int32_t kSwirlStep = 20;            // texture bytes the colours move per frame

struct SwirlTables {
  uint8_t* image;    // the swirl image, rebuilt every zoomer frame
  int32_t* angle;    // SwirlAngle: 70 x atan2(column offset, row offset), truncated
  float* sine640;    // SineTable640: sine with a period of 640 entries
  float* sine128;    // SineTable128: sine with a period of 128 entries
  int32_t* intSqrt;  // IntSqrtTable: entry n = integer part of the square root of n
  // Each image pixel's integer distance from the centre (0 to 181), looked
  // up once in set-up so that a frame reads one byte instead of forming it.
  uint8_t* distance;
};

// Allocates the six buffers; on failure writes "Ditt minne suger!" and ends
// the program with code 1.
SwirlTables AllocateSwirlTables();
// Fills the square roots, both sine tables, the angles and the distances, in
// that order.
void FillSwirlTables(const SwirlTables& tables);
void FreeSwirlTables(SwirlTables* tables);

// Draws `source` into `target` (both 640 x 300) as blocks of bw x bh of each
// block's top-left colour. A block that passes column 639 runs on into the
// start of the next row; nothing at or beyond byte 192000 is written.
void MosaicFill(const uint8_t* source, uint8_t* target, int32_t bw, int32_t bh);

// The mosaic's counters: frames n, the step count m and the size control q.
struct MosaicClock {
  int32_t frame;
  int32_t step;
  int32_t size;
};
// Frame-loop steps 1 to 3, then the block size of the frame.
int32_t AdvanceMosaicClock(MosaicClock* clock);

// The overlay's columns in mosaic frame n: x0 .. x1 - 1, 200 wide.
struct OverlaySpan {
  int32_t x0, x1;
};
OverlaySpan OverlaySway(const float* sine640, int32_t frame);

// Rebuilds the swirl image for zoomer frame `frame` (1, 2, ...) with colour
// offset `offset`. An index outside the texture (below 0 in the first frames)
// reads its nearest byte.
void BuildSwirlImage(const SwirlTables& tables, const uint8_t* texture, int32_t frame,
                     int32_t offset);

// The zoomer's steps in 12-bit fixed point for rotation phase p (0..638):
// (a, -b) along a row and (b, a) down a column.
struct ZoomerStep {
  int32_t a, b;
};
ZoomerStep ZoomerStepAt(const float* sine640, int32_t phase);
// Fills the 640 x 300 frame with the swirl image, tiled, turned and scaled.
void DrawZoomer(uint8_t* target, const uint8_t* image, ZoomerStep step);
