#include "tools/demo-tool/video_frames.h"

#include <cstddef>
#include <cstring>

#include "platform/screen.h"
#include "raster/row_bands.h"

namespace {

// Screen row shown on output row `y`: 400 rows stretched to 480 take every
// fifth row twice, as the original display's scan did.
int SourceRow(int y, const FrameShape& shape) {
  int row = y / shape.scale;
  return shape.aspect ? row * 400 / 480 : row;
}

// One screen row through a lookup of `Bytes`-byte values, each written
// `scale` times side by side. The common scales get their own loops, with
// the repeat count known.
template <int Bytes, int Scale>
void WidenRow(const uint8_t* row, const uint8_t (*lookup)[Bytes], int scale, uint8_t* out) {
  const int n = Scale > 0 ? Scale : scale;
  for (int x = 0; x < kScreenWidth; ++x) {
    const uint8_t* value = lookup[row[x]];
    for (int k = 0; k < n; ++k, out += Bytes) std::memcpy(out, value, Bytes);
  }
}

template <int Bytes>
void WidenRow(const uint8_t* row, const uint8_t (*lookup)[Bytes], int scale, uint8_t* out) {
  switch (scale) {
    case 1:
      return WidenRow<Bytes, 1>(row, lookup, scale, out);
    case 2:
      return WidenRow<Bytes, 2>(row, lookup, scale, out);
    case 3:
      return WidenRow<Bytes, 3>(row, lookup, scale, out);
    case 4:
      return WidenRow<Bytes, 4>(row, lookup, scale, out);
    default:
      return WidenRow<Bytes, 0>(row, lookup, scale, out);
  }
}

// Output rows first..last of one plane of `Bytes`-byte values, `width`
// values a row. An output row showing the same screen row as the one above
// it in the band is a copy of it: each screen row is widened once per band.
template <int Bytes>
void PlaneRows(const uint8_t* screen, const uint8_t (*lookup)[Bytes], const FrameShape& shape,
               uint8_t* plane, int first, int last) {
  const size_t rowBytes = static_cast<size_t>(shape.Width()) * Bytes;
  for (int y = first; y <= last; ++y) {
    uint8_t* out = plane + rowBytes * static_cast<size_t>(y);
    const int source = SourceRow(y, shape);
    if (y > first && source == SourceRow(y - 1, shape))
      std::memcpy(out, out - rowBytes, rowBytes);
    else
      WidenRow<Bytes>(screen + source * kScreenWidth, lookup, shape.scale, out);
  }
}

struct RgbLookup {
  uint8_t rgb[256][3];
  uint8_t y[256][1], cb[256][1], cr[256][1];
};

RgbLookup LookupOf(const uint8_t* dac) {
  RgbLookup lookup;
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) lookup.rgb[i][c] = DacTo8Bit(dac[i * 3 + c]);
    RgbToYuv(lookup.rgb[i][0], lookup.rgb[i][1], lookup.rgb[i][2], &lookup.y[i][0],
             &lookup.cb[i][0], &lookup.cr[i][0]);
  }
  return lookup;
}

struct Conversion {
  const uint8_t* screen;
  const FrameShape* shape;
  RgbLookup lookup;
  uint8_t* out;
};

void RgbRows(const void* data, int32_t first, int32_t last) {
  const auto& c = *static_cast<const Conversion*>(data);
  PlaneRows<3>(c.screen, c.lookup.rgb, *c.shape, c.out, first, last);
}

void Yuv444Rows(const void* data, int32_t first, int32_t last) {
  const auto& c = *static_cast<const Conversion*>(data);
  const size_t plane = static_cast<size_t>(c.shape->Width()) * c.shape->Height();
  PlaneRows<1>(c.screen, c.lookup.y, *c.shape, c.out, first, last);
  PlaneRows<1>(c.screen, c.lookup.cb, *c.shape, c.out + plane, first, last);
  PlaneRows<1>(c.screen, c.lookup.cr, *c.shape, c.out + 2 * plane, first, last);
}

constexpr int kWidestRow = 640 * 8;  // the largest scale

// Chroma row k of a 4:2:0 plane: the rounded mean of the 2 x 2 pixels it
// covers, from the two screen rows under output rows 2k and 2k + 1, each
// widened once.
void ChromaRow(const uint8_t (*lookup)[1], const uint8_t* upper, const uint8_t* lower,
               const FrameShape& shape, uint8_t* out) {
  uint8_t wideUpper[kWidestRow], wideLower[kWidestRow];
  WidenRow<1>(upper, lookup, shape.scale, wideUpper);
  const uint8_t* below = wideUpper;
  if (lower != upper) {
    WidenRow<1>(lower, lookup, shape.scale, wideLower);
    below = wideLower;
  }
  for (int c = 0; c < shape.Width() / 2; ++c) {
    const int sum = wideUpper[2 * c] + wideUpper[2 * c + 1] + below[2 * c] + below[2 * c + 1];
    out[c] = static_cast<uint8_t>((sum + 2) >> 2);
  }
}

// Chroma rows first..last and the luma rows under them.
void Yuv420Rows(const void* data, int32_t first, int32_t last) {
  const auto& c = *static_cast<const Conversion*>(data);
  const FrameShape& shape = *c.shape;
  const size_t lumaBytes = static_cast<size_t>(shape.Width()) * shape.Height();
  const size_t chromaWidth = static_cast<size_t>(shape.Width() / 2);
  const size_t chromaBytes = lumaBytes / 4;
  PlaneRows<1>(c.screen, c.lookup.y, shape, c.out, 2 * first, 2 * last + 1);
  for (int k = first; k <= last; ++k) {
    const uint8_t* upper = c.screen + SourceRow(2 * k, shape) * kScreenWidth;
    const uint8_t* lower = c.screen + SourceRow(2 * k + 1, shape) * kScreenWidth;
    ChromaRow(c.lookup.cb, upper, lower, shape, c.out + lumaBytes + chromaWidth * k);
    ChromaRow(c.lookup.cr, upper, lower, shape, c.out + lumaBytes + chromaBytes + chromaWidth * k);
  }
}

}  // namespace

void RgbToYuv(uint8_t r, uint8_t g, uint8_t b, uint8_t* y, uint8_t* cb, uint8_t* cr) {
  *y = static_cast<uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
  *cb = static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
  *cr = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
}

size_t FrameBytes(const FrameShape& shape, FrameFormat format) {
  const size_t pixels = static_cast<size_t>(shape.Width()) * shape.Height();
  switch (format) {
    case FrameFormat::kRgb:
    case FrameFormat::kYuv444:
      return pixels * 3;
    case FrameFormat::kYuv420:
      return pixels * 3 / 2;
  }
  return 0;
}

void ConvertScreen(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                   FrameFormat format, uint8_t* out) {
  const Conversion conversion = {screen, &shape, LookupOf(dac), out};
  switch (format) {
    case FrameFormat::kRgb:
      return DrawInBands(shape.Height(), RgbRows, &conversion);
    case FrameFormat::kYuv444:
      return DrawInBands(shape.Height(), Yuv444Rows, &conversion);
    case FrameFormat::kYuv420:
      return DrawInBands(shape.Height() / 2, Yuv420Rows, &conversion);
  }
}

void ScreenToScaledRgb(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                       std::vector<uint8_t>* rgb) {
  rgb->resize(FrameBytes(shape, FrameFormat::kRgb));
  ConvertScreen(screen, dac, shape, FrameFormat::kRgb, rgb->data());
}

void ScreenToYuv444(const uint8_t* screen, const uint8_t* dac, const FrameShape& shape,
                    std::vector<uint8_t>* yuv) {
  yuv->resize(FrameBytes(shape, FrameFormat::kYuv444));
  ConvertScreen(screen, dac, shape, FrameFormat::kYuv444, yuv->data());
}
