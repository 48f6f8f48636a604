// The virtual backend: no window, no wall clock. Refresh R advances only when
// the core waits: each retrace wait is one refresh (or N, to simulate a slow
// machine), and each tick read that follows another tick read (the body of a
// wait loop) is one refresh. Every run is deterministic.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"

struct ScriptedKey {
  uint32_t refresh;  // the key is waiting from this refresh on
  int code;
};

struct VirtualConfig {
  int refreshesPerFrame = 1;  // retraces taken by one retrace wait
  uint32_t startTicks = 0;    // BIOS ticks at refresh 0
  std::vector<ScriptedKey> keys;
  // Nobody looks at the pictures: the scenes leave out their fills.
  bool unseen = false;
  // Called once per refresh with what was visible during it: the screen
  // memory and the DAC as they stood at the end of the refresh.
  std::function<void(uint32_t refresh, const uint8_t* screen, const uint8_t* dac)> capture;
  // Called with the music of each refresh as the sound layer renders it:
  // `count` stereo frames of 16-bit samples at 44100 Hz, after its capture.
  std::function<void(uint32_t refresh, const int16_t* frames, int count)> audio;
};

extern const PlatformBackend VirtualBackend;
void VirtualConfigure(const VirtualConfig& config);  // before the run
uint32_t VirtualRefresh();                           // the current refresh R
// The sound layer's offline render: called once per refresh, after its capture.
void VirtualSetAudioPull(std::function<void(uint32_t refresh)> pull);
// The sound layer hands each refresh's rendered music to the run's audio sink.
void VirtualAudioRendered(uint32_t refresh, const int16_t* frames, int count);
