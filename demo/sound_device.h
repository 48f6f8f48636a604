// The sound device choice: what the show plays through, decided once, in the
// text console, before the window opens.
#pragma once
#include <string>

#include "platform/audio.h"

enum class SoundOutput {
  kAudioDevice,  // one of the platform's audio outputs
  kNoSound,      // nothing is played; the frame clock runs all the same
  kOffline,      // virtual time: each refresh's frames are rendered as it ends
};

struct SoundDeviceChoice {
  SoundOutput output;
  int device;        // index in the platform's device list, for kAudioDevice
  std::string name;  // as the set-up shows it
  AudioFormat format;
};

// The defaults: the sound-rate and sound-mode settings' (44100 Hz, stereo,
// 16 bits), no device yet.
SoundDeviceChoice DefaultSoundChoice();

// Makes the choice: offline in virtual time; else the first device that
// opens, and the set-up when `argc` > 1 or nothing was found. Returns 1 when
// the user cancelled the set-up, else 0.
int ChooseSoundDevice(int argc);

// The choice made by ChooseSoundDevice.
const SoundDeviceChoice& SoundChosenDevice();
