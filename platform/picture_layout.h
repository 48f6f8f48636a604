// Where the 640 x 400 screen goes in a window or canvas of a given size, and
// how it is scaled there: the one layout the window and the page both draw.
#pragma once

struct PictureLayout {
  int x, y, w, h;  // the picture, centred and letterboxed; may overhang a tiny output
  // Sharp-bilinear's first step: the screen scaled by whole multiples to
  // sharpW x sharpH without smoothing; 0 x 0 when the screen is drawn as it is.
  int sharpW, sharpH;
  bool smooth;  // the last step to w x h is filtered (false: whole multiples, nearest)
};

// The picture's height for the mode's 640 columns: 480 as the 4:3 tube the
// mode was made for showed it, 400 with square pixels.
inline int PictureShapeHeight(bool squarePixels) { return squarePixels ? 400 : 480; }

// `squarePixels` shows the mode's pixels square (640 x 400) instead of the
// 4:3 tube it was made for (640 x 480); `integerScale` takes whole rows only
// (whole multiples of 640 x 400 with square pixels; of the 400 rows at 4:3,
// the width following them).
PictureLayout LayoutPicture(int outW, int outH, bool squarePixels, bool integerScale);
