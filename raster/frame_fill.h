// A 3D frame's whole fill as one banded pass: each band of rows gets its part
// of the background, then of every face of the objects in turn, so the fill
// threads meet once per frame instead of once per object. The rows each
// face reaches are found once per frame, so a band sets up only the faces
// that reach it, and the bands are cut where the faces lie, so a boat a few
// dozen rows high is shared by every thread.
// Every pixel sees the same writes in the same order as the background
// followed by each object's DrawObject..., so the pixels are the same.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"
#include "raster/row_bands.h"

inline constexpr int32_t kMostFrameObjects = 3;

struct FrameFill {
  // Writes frame rows first..last of BackBuffer whole; null for none.
  BandPass background = nullptr;
  const void* backgroundData = nullptr;
  // What one row of the background costs, counted in pixels of a face's
  // span (see FaceRowWeight): a cleared or copied row is about 16.
  int32_t backgroundWeight = 16;
  const Object3D* objects[kMostFrameObjects] = {};
  const uint8_t* textures[kMostFrameObjects] = {};
  int32_t count = 0;
};

void DrawFrameDepthCued(const FrameFill& fill);
void DrawFrameTextured(const FrameFill& fill);
void DrawFrameNoDepth(const FrameFill& fill);

// Backgrounds: BackBuffer's rows to colour 0, or copied from a 640 x 300
// picture (`source`).
void ClearFrameRows(const void* unused, int32_t first, int32_t last);
void CopyFrameRows(const void* source, int32_t first, int32_t last);
