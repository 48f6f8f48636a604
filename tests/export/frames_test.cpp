// The conversions of the screen into video frames, against a plain
// per-pixel reading of what each output pixel shows: nearest-neighbour
// scaling, the 4:3 stretch that shows every fifth row twice, BT.601 studio
// range and 4:2:0 chroma as the rounded mean of its 2 x 2 pixels. Each
// shape is converted on one thread and in bands on several.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/screen.h"
#include "raster/row_bands.h"
#include "tools/demo-tool/video_frames.h"

namespace {

struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kScreenBytes);
  std::vector<uint8_t> dac = std::vector<uint8_t>(768);
  Screen() {
    std::mt19937 random(7);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
    for (uint8_t& d : dac) d = static_cast<uint8_t>(random() % 64);
  }
  // Red, green, blue and Y, Cb, Cr of the screen pixel output (x, y) shows.
  void At(const FrameShape& shape, int x, int y, int rgb[3], int yuv[3]) const {
    const int row = shape.aspect ? y / shape.scale * 400 / 480 : y / shape.scale;
    const uint8_t index = pixels[static_cast<size_t>(row * kScreenWidth + x / shape.scale)];
    uint8_t c[3];
    for (int k = 0; k < 3; ++k) rgb[k] = c[k] = DacTo8Bit(dac[index * 3 + k]);
    yuv[0] = ((66 * c[0] + 129 * c[1] + 25 * c[2] + 128) >> 8) + 16;
    yuv[1] = ((-38 * c[0] - 74 * c[1] + 112 * c[2] + 128) >> 8) + 128;
    yuv[2] = ((112 * c[0] - 94 * c[1] - 18 * c[2] + 128) >> 8) + 128;
  }
};

std::vector<uint8_t> Expected(const Screen& screen, const FrameShape& shape, FrameFormat format) {
  const int w = shape.Width(), h = shape.Height();
  const size_t plane = static_cast<size_t>(w) * h;
  std::vector<uint8_t> out(FrameBytes(shape, format));
  int rgb[3], yuv[3];
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      screen.At(shape, x, y, rgb, yuv);
      const size_t i = static_cast<size_t>(y) * w + x;
      for (int k = 0; k < 3; ++k) {
        if (format == FrameFormat::kRgb) out[3 * i + k] = static_cast<uint8_t>(rgb[k]);
        if (format == FrameFormat::kYuv444) out[k * plane + i] = static_cast<uint8_t>(yuv[k]);
      }
      if (format == FrameFormat::kYuv420) out[i] = static_cast<uint8_t>(yuv[0]);
    }
  }
  if (format != FrameFormat::kYuv420) return out;
  for (int cy = 0; cy < h / 2; ++cy) {
    for (int cx = 0; cx < w / 2; ++cx) {
      int sum[3] = {0, 0, 0};
      for (int d = 0; d < 4; ++d) {
        screen.At(shape, 2 * cx + d % 2, 2 * cy + d / 2, rgb, yuv);
        sum[1] += yuv[1];
        sum[2] += yuv[2];
      }
      const size_t i = static_cast<size_t>(cy) * (w / 2) + cx;
      out[plane + i] = static_cast<uint8_t>((sum[1] + 2) >> 2);
      out[plane + plane / 4 + i] = static_cast<uint8_t>((sum[2] + 2) >> 2);
    }
  }
  return out;
}

TEST(VideoFrames, EveryShapeAndFormatShowsTheScreenPixelUnderEachOutputPixel) {
  const Screen screen;
  const FrameShape shapes[] = {{1, false}, {2, false}, {3, false},
                               {5, false}, {1, true},  {3, true}};
  const FrameFormat formats[] = {FrameFormat::kRgb, FrameFormat::kYuv444, FrameFormat::kYuv420};
  for (const FrameShape& shape : shapes) {
    for (FrameFormat format : formats) {
      const std::vector<uint8_t> expected = Expected(screen, shape, format);
      for (int threads : {1, 3}) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << shape.scale << (shape.aspect ? " 4:3" : "") << ", format "
                     << static_cast<int>(format) << ", " << threads << " threads");
        StartBandThreads(threads);
        std::vector<uint8_t> out(expected.size(), 0xAB);
        ConvertScreen(screen.pixels.data(), screen.dac.data(), shape, format, out.data());
        EXPECT_TRUE(out == expected);
      }
    }
  }
  StopBandThreads();
}

}  // namespace
