#include "tools/demo-tool/video_frames.h"

#include <cstddef>
#include <cstring>

#include "platform/platform.h"

namespace {

// Screen row shown on output row `y`: 400 rows stretched to 480 take every
// fifth row twice, as the original display's scan did.
int SourceRow(int y, const FrameShape& shape) {
  int row = y / shape.scale;
  return shape.aspect ? row * 400 / 480 : row;
}

// One output row of palette indices: the screen row widened by the scale.
const uint8_t* ScaledRow(const uint8_t* screen, int y, const FrameShape& shape,
                         std::vector<uint8_t>* widened) {
  const uint8_t* row = screen + SourceRow(y, shape) * kScreenWidth;
  if (shape.scale == 1) return row;
  widened->resize(static_cast<size_t>(shape.Width()));
  uint8_t* out = widened->data();
  for (int x = 0; x < kScreenWidth; ++x)
    for (int k = 0; k < shape.scale; ++k) *out++ = row[x];
  return widened->data();
}

}  // namespace

void RgbToYuv(uint8_t r, uint8_t g, uint8_t b, uint8_t* y, uint8_t* cb, uint8_t* cr) {
  *y = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
  *cb = static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
  *cr = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

void ScreenToScaledRgb(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                       std::vector<uint8_t>* rgb) {
  int w = shape.Width(), h = shape.Height();
  rgb->resize(static_cast<size_t>(w) * h * 3);
  uint8_t lookup[256][3];
  for (int i = 0; i < 256 * 3; ++i) lookup[i / 3][i % 3] = DacTo8Bit(dac[i]);
  uint8_t* out = rgb->data();
  std::vector<uint8_t> widened;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = ScaledRow(screen, y, shape, &widened);
    for (int x = 0; x < w; ++x, out += 3) std::memcpy(out, lookup[row[x]], 3);
  }
}

void ScreenToYuv444(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                    std::vector<uint8_t>* yuv) {
  // Each palette entry's Y, Cb, Cr packed in one word: one load per pixel.
  uint32_t lookup[256];
  for (int i = 0; i < 256; ++i) {
    uint8_t y, cb, cr;
    RgbToYuv(DacTo8Bit(dac[i * 3]), DacTo8Bit(dac[i * 3 + 1]), DacTo8Bit(dac[i * 3 + 2]), &y, &cb,
             &cr);
    lookup[i] = y | cb << 8 | static_cast<uint32_t>(cr) << 16;
  }
  int w = shape.Width(), h = shape.Height();
  size_t plane = static_cast<size_t>(w) * h;
  yuv->resize(plane * 3);
  uint8_t* luma = yuv->data();
  uint8_t* cb = luma + plane;
  uint8_t* cr = cb + plane;
  std::vector<uint8_t> widened;
  for (int y = 0; y < h; ++y, luma += w, cb += w, cr += w) {
    const uint8_t* row = ScaledRow(screen, y, shape, &widened);
    for (int x = 0; x < w; ++x) {
      uint32_t c = lookup[row[x]];
      luma[x] = static_cast<uint8_t>(c);
      cb[x] = static_cast<uint8_t>(c >> 8);
      cr[x] = static_cast<uint8_t>(c >> 16);
    }
  }
}
