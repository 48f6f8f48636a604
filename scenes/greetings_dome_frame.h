// One frame of the greetings dome and what it is made from: the bowl placed
// with its open side toward the eye, the sway about the vertical axis at each
// unit of the scene's time, and the draw with a moving texture base.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"

constexpr int32_t kSwayEntries = 1280;
constexpr int32_t kDomeEndTime = 950;     // FrameCounter / 2: 1900 refreshes
constexpr int32_t kGreetingsRows = 1280;  // rows of the greetings picture, 256 bytes each
constexpr int32_t kGreetingsBytes = 256 * kGreetingsRows;

// SwayTable: in 1/1024 turn, one full swing per 64 entries, -39..40.
void FillSwayTable(int32_t* table);
// The rotation about y at time t (FrameCounter / 2): a half turn plus the sway.
int32_t DomeTurnAt(const int32_t* sway, uint32_t t);

// The dome mesh at (0, 0, 50), centred and doubled: x and y -200..200, z
// -100..100. The caller frees it with FreeObject3D.
Object3D* BuildGreetingsDome();
// Clears BackBuffer and draws the bowl at time t, showing the picture from
// row t on. Needs FillSinTable.
void DrawDomeFrame(Object3D* dome, const int32_t* sway, const uint8_t* picture, uint32_t t);
