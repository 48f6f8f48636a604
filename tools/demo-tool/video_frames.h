// Frames of the visible screen for video files: RGB scaled by whole
// multiples, optionally stretched to the original display's 4:3, and planar
// YUV, 4:4:4 or 4:2:0, for YUV4MPEG2 streams and the encoders. YUV is
// BT.601 in studio range (Y 16..235), the matrix the streams are tagged with.
// A frame is converted in bands of rows on the fill threads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct FrameShape {
  int scale = 1;        // whole multiple, nearest-neighbour
  bool aspect = false;  // 640 x 480 per scale step instead of 640 x 400
  int Width() const { return 640 * scale; }
  int Height() const { return (aspect ? 480 : 400) * scale; }
};

enum class FrameFormat {
  kRgb,     // packed 8-bit red, green, blue
  kYuv444,  // three full-size planes Y, Cb, Cr
  kYuv420,  // full-size Y, then Cb and Cr at half width and height, each the
            // rounded mean of the 2 x 2 pixels it covers
};

size_t FrameBytes(const FrameShape& shape, FrameFormat format);
// The screen through the DAC into `out`, FrameBytes(shape, format) bytes.
void ConvertScreen(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                   FrameFormat format, uint8_t* out);

// The screen through the DAC as RGB, Width() x Height() x 3 bytes.
void ScreenToScaledRgb(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                       std::vector<uint8_t>* rgb);
// The same frame as three full-size planes Y, Cb, Cr (BT.601, studio range).
void ScreenToYuv444(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                    std::vector<uint8_t>* yuv);
// One pixel's BT.601 studio-range Y, Cb, Cr.
void RgbToYuv(uint8_t r, uint8_t g, uint8_t b, uint8_t* y, uint8_t* cb, uint8_t* cr);
