// Audio output for the sound layer: the platform's output devices, one device
// open at a time at an exact rate and sample format, fed by a pull callback
// that runs on the platform's audio thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct AudioFormat {
  int rate;      // frames per second
  int channels;  // 1 or 2
  int bits;      // 8 (unsigned) or 16 (signed, native byte order)
};

// Fills `bytes` bytes of interleaved frames; runs on the audio thread.
using AudioPull = void (*)(uint8_t* buffer, int bytes);

// Names of the output devices, in the platform's order. When the platform
// lists none but has a default output, that output is the one entry. Empty
// when there is no audio at all.
std::vector<std::string> AudioListDevices();

// True when device `index` of the list opens at `format`. The device stays
// open and paused, for AudioOpen to take at that format, until another probe,
// another AudioOpen or AudioClose.
bool AudioProbeDevice(int index, const AudioFormat& format);

// Opens device `index` at exactly `format`, paused. False when it cannot.
bool AudioOpen(int index, const AudioFormat& format, AudioPull pull);
void AudioResume();  // the pull callback starts to run
// While locked the pull callback does not run; every control call of the
// sound layer from the main thread holds this lock.
void AudioLock();
void AudioUnlock();
void AudioClose();  // idempotent; after it the pull callback never runs again
bool AudioIsOpen();

// The viewer's volume, 0 to 100 percent, and mute: applied to what the pull
// callback rendered, at once, from any thread.
void AudioSetVolume(int percent);
int AudioVolume();
void AudioSetMuted(bool muted);
bool AudioMuted();
