#include "platform/picture_layout.h"

#include <algorithm>

#include "platform/machine.h"

namespace {

// The largest whole multiples of the screen under the picture: the same for
// rows and columns unless whole rows are asked for at 4:3, where the columns
// go as far as they fit.
void SharpStep(bool integerScale, PictureLayout* layout) {
  int kx = std::max(1, layout->w / kScreenWidth);
  int ky = std::max(1, layout->h / kScreenHeight);
  if (!integerScale) kx = ky = std::min(kx, ky);
  bool exact = layout->w % kScreenWidth == 0 && layout->h % kScreenHeight == 0 &&
               layout->w / kScreenWidth == layout->h / kScreenHeight;
  layout->smooth = !exact;
  bool none = exact || (kx == 1 && ky == 1);
  layout->sharpW = none ? 0 : kScreenWidth * kx;
  layout->sharpH = none ? 0 : kScreenHeight * ky;
}

}  // namespace

PictureLayout LayoutPicture(int outW, int outH, bool squarePixels, bool integerScale) {
  const int shapeW = kScreenWidth, shapeH = PictureShapeHeight(squarePixels);
  PictureLayout r{};
  if (integerScale) {
    int k = std::max(1, std::min(outW * shapeH / shapeW, outH) / kScreenHeight);
    r.h = kScreenHeight * k;
    r.w = r.h * shapeW / shapeH;
  } else if (outW * shapeH > outH * shapeW) {
    r.h = outH;
    r.w = outH * shapeW / shapeH;
  } else {
    r.w = outW;
    r.h = outW * shapeH / shapeW;
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  SharpStep(integerScale, &r);
  return r;
}
