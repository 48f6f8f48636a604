#include "tools/demo-tool/video_frames.h"

#include <cstddef>

#include "platform/platform.h"

namespace {

// Screen row shown on output row `y`: 400 rows stretched to 480 take every
// fifth row twice, as the original display's scan did.
int SourceRow(int y, const FrameShape& shape) {
  int row = y / shape.scale;
  return shape.aspect ? row * 400 / 480 : row;
}

}  // namespace

void RgbToYuv(uint8_t r, uint8_t g, uint8_t b, uint8_t* y, uint8_t* cb, uint8_t* cr) {
  *y = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
  *cb = static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
  *cr = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

void ScreenToScaledRgb(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape, std::vector<uint8_t>* rgb) {
  int w = shape.Width(), h = shape.Height();
  rgb->resize(static_cast<size_t>(w) * h * 3);
  uint8_t* out = rgb->data();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = screen + SourceRow(y, shape) * kScreenWidth;
    for (int x = 0; x < w; ++x) {
      const uint8_t* entry = dac + row[x / shape.scale] * 3;
      *out++ = DacTo8Bit(entry[0]);
      *out++ = DacTo8Bit(entry[1]);
      *out++ = DacTo8Bit(entry[2]);
    }
  }
}

void ScreenToYuv444(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape, std::vector<uint8_t>* yuv) {
  uint8_t lookup[256][3];
  for (int i = 0; i < 256; ++i)
    RgbToYuv(DacTo8Bit(dac[i * 3]), DacTo8Bit(dac[i * 3 + 1]), DacTo8Bit(dac[i * 3 + 2]), &lookup[i][0],
             &lookup[i][1], &lookup[i][2]);
  int w = shape.Width(), h = shape.Height();
  size_t plane = static_cast<size_t>(w) * h;
  yuv->resize(plane * 3);
  uint8_t* out = yuv->data();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = screen + SourceRow(y, shape) * kScreenWidth;
    for (int x = 0; x < w; ++x, ++out) {
      const uint8_t* c = lookup[row[x / shape.scale]];
      out[0] = c[0];
      out[plane] = c[1];
      out[2 * plane] = c[2];
    }
  }
}
