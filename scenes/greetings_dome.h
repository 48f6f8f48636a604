// The greetings scrolling up a turning dome.
#pragma once
#include <cstdint>

constexpr int32_t kSwayEntries = 1280;
constexpr int32_t kDomeEndTime = 950;  // FrameCounter / 2: 1900 refreshes

// SwayTable: the bowl's swing about the vertical axis, in 1/1024 turn, one
// full swing per 64 entries, -39..40.
void FillSwayTable(int32_t* table);
// The rotation about y at time t (FrameCounter / 2): a half turn plus the sway.
int32_t DomeTurnAt(const int32_t* sway, uint32_t t);

// Shows the greetings picture inside the bowl, scrolling up one row per two
// refreshes while the bowl sways, until t = 950. ESC ends the program with
// code 1.
void GreetingsDome();

#define SCENE_GREETINGS_DOME GreetingsDome
