/*
 * Lays the pictures out five to a row, each scaled to fit its cell with its proportions kept and
 * its file name below. Every thumbnail pixel is mapped back to a rectangle of source pixels, whose
 * palette colours are averaged.
 */
#include "tools/artgen/contact_sheet.h"

#include <algorithm>

#include "tools/artgen/lettering.h"

namespace artgen {
namespace {

constexpr int kColumns = 5;
constexpr int kCellWidth = 272, kCellHeight = 200;
constexpr int kThumbWidth = 256, kThumbHeight = 160;
constexpr uint8_t kKey = 255;

// Area-averaged colour of the source pixels under one thumbnail pixel. The
// key colour of the overlay pictures is shown as a checkerboard.
Rgb Sample(const Picture& p, float x0, float y0, float x1, float y1, int tx, int ty, bool keyed) {
  Rgb sum{};
  int count = 0;
  // At least one row and column is read even when the rectangle is narrower than a pixel, so count
  // is never 0.
  for (int y = int(y0); y < std::max(int(y1), int(y0) + 1); ++y)
    for (int x = int(x0); x < std::max(int(x1), int(x0) + 1); ++x) {
      const int index = p.pixels[size_t(y) * p.width + x];
      Rgb c{p.palette[size_t(index * 3)] / 255.0f, p.palette[size_t(index * 3 + 1)] / 255.0f,
            p.palette[size_t(index * 3 + 2)] / 255.0f};
      // The squares are measured in thumbnail pixels, six to a side whatever the picture's scale.
      if (keyed && index == kKey)
        c = ((tx / 6 + ty / 6) % 2) ? Rgb{0.55f, 0.55f, 0.55f} : Rgb{0.75f, 0.75f, 0.75f};
      sum = Add(sum, c);
      ++count;
    }
  return Scale(sum, 1.0f / float(count));
}

void Place(RgbImage& sheet, const ArtFile& file, int cellX, int cellY) {
  const Picture& p = file.picture;
  // The tighter side decides: 640 x 300 gives min(0.4, 0.53), so a 256 x 120 thumbnail with 20
  // rows spare above and below.
  const float scale =
      std::min(float(kThumbWidth) / float(p.width), float(kThumbHeight) / float(p.height));
  const int w = int(float(p.width) * scale), h = int(float(p.height) * scale);
  const int left = cellX + (kCellWidth - w) / 2, top = cellY + 8 + (kThumbHeight - h) / 2;
  // Only these pictures treat index 255 as the key; elsewhere it is an ordinary colour.
  const bool keyed =
      file.name == "bubb1c.pcx" || file.name == "bubb2c.pcx" || file.name == "pipa2.pcx";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      sheet.At(left + x, top + y) = Sample(p, float(x) / scale, float(y) / scale,
                                           float(x + 1) / scale, float(y + 1) / scale, x, y, keyed);
  const Mask label =
      RenderCentredText(sheet.width, sheet.height, Typeface::kSansBold, 14, file.name,
                        float(cellX + kCellWidth / 2), float(cellY + kCellHeight - 14));
  Paint(sheet, label, Hex(0xd8dce4));
}

}  // namespace

RgbImage ContactSheet(const std::vector<ArtFile>& files) {
  // Rounds up so a part-filled row gets its space: 25 files take 5 rows, 26 take 6.
  const int rows = (int(files.size()) + kColumns - 1) / kColumns;
  RgbImage sheet = MakeRgbImage(kColumns * kCellWidth, rows * kCellHeight, Hex(0x1c1e24));
  for (size_t i = 0; i < files.size(); ++i)
    Place(sheet, files[i], int(i % kColumns) * kCellWidth, int(i / kColumns) * kCellHeight);
  return sheet;
}

}  // namespace artgen
