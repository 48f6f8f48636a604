// Audio output in a page: one output, the page's Web Audio context, fed by
// an AudioWorklet. The worklet asks for more music when its queue runs low;
// the request is served on the page's thread, which runs only while the
// show waits in the platform, so the pull callback never meets the sound
// layer half way through a call, as with a real audio thread and its lock.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/audio.h"

// The script half (web_library.js).
extern "C" {
bool webAudioAvailable(int rate);  // a running context at this rate can be had
bool webAudioOpen(int channels, int bits);
void webAudioResume();
void webAudioClose();
}

namespace {

AudioPull openPull = nullptr;
AudioFormat openFormat{};
bool running = false;
int lockDepth = 0;
std::vector<uint8_t> pulled;
int volume = 100;  // percent
bool muted = false;

// The viewer's volume scales what the sound layer rendered, as the
// window's output does; at full volume the samples pass untouched.
void ApplyVolume(uint8_t* stream, int len) {
  int percent = muted ? 0 : volume;
  if (percent >= 100) return;
  if (openFormat.bits == 8) {
    for (int i = 0; i < len; ++i)
      stream[i] = static_cast<uint8_t>(128 + (stream[i] - 128) * percent / 100);
    return;
  }
  auto* samples = reinterpret_cast<int16_t*>(stream);
  for (int i = 0; i < len / 2; ++i) samples[i] = static_cast<int16_t>(samples[i] * percent / 100);
}

}  // namespace

std::vector<std::string> AudioListDevices() {
  if (!webAudioAvailable(0)) return {};
  return {"Web Audio output"};
}

bool AudioProbeDevice(int index, const AudioFormat& format) {
  return index == 0 && openPull == nullptr && webAudioAvailable(format.rate);
}

bool AudioOpen(int index, const AudioFormat& format, AudioPull pull) {
  AudioClose();
  if (!AudioProbeDevice(index, format) || !webAudioOpen(format.channels, format.bits)) return false;
  openPull = pull;
  openFormat = format;
  return true;
}

void AudioResume() {
  if (openPull == nullptr) return;
  running = true;
  webAudioResume();
}

void AudioLock() { ++lockDepth; }
void AudioUnlock() { --lockDepth; }

void AudioClose() {
  if (openPull != nullptr) webAudioClose();
  openPull = nullptr;
  running = false;
}

bool AudioIsOpen() { return openPull != nullptr; }

void AudioSetVolume(int percent) { volume = std::clamp(percent, 0, 100); }
int AudioVolume() { return volume; }
void AudioSetMuted(bool on) { muted = on; }
bool AudioMuted() { return muted; }

// Called by the script half for `frames` more frames of music; null while
// the output is paused or locked, and the worklet asks again.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* WebAudioPull(int frames) {
  if (!running || lockDepth > 0 || openPull == nullptr) return nullptr;
  int bytes = frames * openFormat.channels * openFormat.bits / 8;
  pulled.resize(static_cast<size_t>(bytes));
  openPull(pulled.data(), bytes);
  ApplyVolume(pulled.data(), bytes);
  return pulled.data();
}
