// Blocks: tightly packed rectangles of palette indices (w bytes per row, rows
// top to bottom) that scenes cut out of pictures and draw as keyed sprites.
#pragma once
#include <cstdint>

// The bytes CutBlock allocates for the rectangle: (h + 1) x (w + 1) + 1,
// negative when that is negative or beyond 64 bits (then it fails).
int64_t CutBlockBytes(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Copies the rectangle x0 <= x < x1, y0 <= y < y1 of `source` (`stride` bytes
// per row) into a new block of (h + 1) x (w + 1) + 1 bytes, w = x1 - x0 and
// h = y1 - y0; the caller frees it with std::free. Ends the program with exit
// code 3 when the block cannot be allocated.
void CutBlock(const uint8_t* source, int32_t stride, uint8_t** block, int32_t x0, int32_t y0,
              int32_t x1, int32_t y1);

// Draws the block into the rectangle x0 <= x < x1, y0 <= y < y1 of a frame of
// 640 bytes per row, leaving the frame's byte wherever the block holds `key`
// (a key outside 0..255 draws every byte). No clipping: the rectangle must lie
// inside the frame.
void PutBlockKeyed(uint8_t* target, const uint8_t* block, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1, int32_t key);

// Copies a tightly packed block of x1 - x0 bytes per row into rows y0 .. y1 - 1
// of a frame of 640 bytes per row: every byte, no key, no clipping; nothing
// when either size is 0 or less.
void PutBlock(uint8_t* target, const uint8_t* block, int32_t x0, int32_t y0, int32_t x1,
              int32_t y1);
