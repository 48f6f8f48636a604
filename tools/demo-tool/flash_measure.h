// Flash counting by the common photosensitivity rule: per refresh, the mean
// relative luminance (and the mean red excess) of every region a quarter of
// the screen large, transitions of at least 0.10 (20 for red) from the
// extreme reached since the last one, two opposing transitions a flash, and
// the most flashes any region shows in any 70 refreshes. Small 8 x 8 cells
// are counted the same way for the local flicker. Frames are 8-bit sRGB.
#pragma once
#include <cstdint>
#include <vector>

struct FlashRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

// A region's transitions, one value series and its state between frames.
struct FlashTrack {
  int direction = 0;         // of the last transition: +1 brighter, -1 darker, 0 none yet
  double extreme = 0;        // reached since the last transition
  bool extremeRed = false;   // the extreme's state was saturated red
  double low = 0, high = 0;  // before the first transition: both extremes
  bool lowRed = false, highRed = false;
  std::vector<uint32_t> at;  // refreshes of the transitions
};

struct FlashMeter {
  int width = 0, height = 0, stride = 0, cell = 0;
  std::vector<FlashRegion> regions, cells;
  std::vector<FlashTrack> general, red, cellGeneral;
  bool started = false;
  // Summed-area tables of linear R, G, B and the red excess, (width+1) x (height+1).
  std::vector<int64_t> sumR, sumG, sumB, sumExcess;
};

struct FlashWorst {
  double perSecond = 0;  // transitions in the window over two
  FlashRegion where;
  uint32_t from = 0, to = 0;  // the window's first and last refresh
};

struct FlashFigures {
  FlashWorst general, red;
  double cellShare = 0;  // share of cells past kFlashLimit flashes in some window
};

constexpr int kFlashWindow = 70;   // refreshes: one second
constexpr double kFlashLimit = 3;  // flashes a second allowed

// Regions of a quarter of a width x height screen: half by half every
// `stride` pixels both ways, full-width strips of a quarter height and
// full-height strips of a quarter width every `stride` pixels, the last
// position flush with the edge; cells of cell x cell pixels tile the screen.
FlashMeter MakeFlashMeter(int width, int height, int stride, int cell);
// One refresh: width x height pixels of packed 8-bit sRGB.
void FlashAddFrame(FlashMeter& meter, uint32_t refresh, const uint8_t* rgb);
FlashFigures FlashResult(const FlashMeter& meter);
