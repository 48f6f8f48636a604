// The greetings dome's sway: how far the bowl turns about the vertical axis
// at each unit of the scene's time.
#pragma once
#include <cstdint>

constexpr int32_t kSwayEntries = 1280;
constexpr int32_t kDomeEndTime = 950;  // FrameCounter / 2: 1900 refreshes

// SwayTable: in 1/1024 turn, one full swing per 64 entries, -39..40.
void FillSwayTable(int32_t* table);
// The rotation about y at time t (FrameCounter / 2): a half turn plus the sway.
int32_t DomeTurnAt(const int32_t* sway, uint32_t t);
