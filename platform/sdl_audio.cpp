// Audio output through SDL2: the only place that touches SDL's audio.
#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "platform/audio.h"
#include "platform/inject.h"
#include "platform/sdl_audio_quiet.h"
#include "platform/sdl_start.h"

namespace {

SDL_AudioDeviceID openDevice = 0;
AudioPull openPull = nullptr;
int openBits = 16;
bool subsystemStarted = false;
// The device the last successful probe opened, kept open and paused: closing
// a device can take tens of milliseconds, and the show usually goes on to
// open the very device it probed.
struct ProbedDevice {
  SDL_AudioDeviceID id = 0;
  int index = -1;
  AudioFormat format{};
};
ProbedDevice probed;
std::atomic<int> volume{100};  // percent
std::atomic<bool> muted{false};

bool StartSubsystem() {
  QuietAudioLibraryMessages();
  if (!subsystemStarted) subsystemStarted = SdlStartSubsystem(SDL_INIT_AUDIO);
  return subsystemStarted;
}

void StopSubsystemIfIdle() {
  if (subsystemStarted && openDevice == 0 && probed.id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
  }
}

// The viewer's volume scales what the sound layer rendered; at full volume
// the samples pass untouched.
void ApplyVolume(Uint8* stream, int len) {
  int percent = muted.load() ? 0 : volume.load();
  if (percent >= 100) return;
  if (openBits == 8) {
    for (int i = 0; i < len; ++i)
      stream[i] = static_cast<Uint8>(128 + (stream[i] - 128) * percent / 100);
    return;
  }
  auto* samples = reinterpret_cast<Sint16*>(stream);
  for (int i = 0; i < len / 2; ++i) samples[i] = static_cast<Sint16>(samples[i] * percent / 100);
}

// Silence until the device is opened for the show with its pull callback; a
// probed device is paused, so this runs only once that is set.
void Callback(void*, Uint8* stream, int len) {
  if (openPull == nullptr) {
    SDL_memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  openPull(stream, len);
  ApplyVolume(stream, len);
}

// The name SDL opens for list entry `index`; null is the default output.
const char* DeviceName(int index) {
  return SDL_GetNumAudioDevices(0) > 0 ? SDL_GetAudioDeviceName(index, 0) : nullptr;
}

SDL_AudioDeviceID OpenDevice(int index, const AudioFormat& format, SDL_AudioCallback callback) {
  SDL_AudioSpec wanted{};
  wanted.freq = format.rate;
  wanted.format = format.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = 1024;
  wanted.callback = callback;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to what the hardware takes, so the
  // callback always produces the format asked for.
  return SDL_OpenAudioDevice(DeviceName(index), 0, &wanted, &obtained, 0);
}

bool SameFormat(const AudioFormat& a, const AudioFormat& b) {
  return a.rate == b.rate && a.channels == b.channels && a.bits == b.bits;
}

void CloseProbed() {
  if (probed.id != 0) SDL_CloseAudioDevice(probed.id);
  probed = ProbedDevice{};
}

}  // namespace

std::vector<std::string> AudioListDevices() {
  std::vector<std::string> names;
  if (!StartSubsystem()) return names;
  int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    names.push_back(name ? name : "Audio output");
  }
  if (names.empty()) names.push_back("Default audio output");
  StopSubsystemIfIdle();
  return names;
}

bool AudioProbeDevice(int index, const AudioFormat& format) {
  if (openDevice != 0) return false;
  if (probed.id != 0 && probed.index == index && SameFormat(probed.format, format)) return true;
  CloseProbed();
  if (!StartSubsystem()) return false;
  SDL_AudioDeviceID device = OpenDevice(index, format, Callback);
  if (device == 0) {
    StopSubsystemIfIdle();
    return false;
  }
  probed = {device, index, format};
  return true;
}

bool AudioOpen(int index, const AudioFormat& format, AudioPull pull) {
  if (FailureInjected("audio-open")) return false;
  if (openDevice != 0) SDL_CloseAudioDevice(openDevice);
  openDevice = 0;
  openPull = nullptr;
  // The probed device is paused, so its callback cannot run while the pull
  // is set; it starts with AudioResume like a freshly opened one.
  // A probed device that has since been lost (unplugged) is opened anew.
  if (probed.id != 0 && probed.index == index && SameFormat(probed.format, format) &&
      SDL_GetAudioDeviceStatus(probed.id) != SDL_AUDIO_STOPPED) {
    openDevice = probed.id;
    probed = ProbedDevice{};
    openPull = pull;
    openBits = format.bits;
    return true;
  }
  CloseProbed();
  if (!StartSubsystem()) return false;
  openPull = pull;
  openBits = format.bits;
  openDevice = OpenDevice(index, format, Callback);
  if (openDevice == 0) StopSubsystemIfIdle();
  return openDevice != 0;
}

void AudioResume() {
  if (openDevice != 0) SDL_PauseAudioDevice(openDevice, 0);
}

void AudioLock() {
  if (openDevice != 0) SDL_LockAudioDevice(openDevice);
}

void AudioUnlock() {
  if (openDevice != 0) SDL_UnlockAudioDevice(openDevice);
}

void AudioClose() {
  CloseProbed();
  if (openDevice != 0) SDL_CloseAudioDevice(openDevice);
  openDevice = 0;
  openPull = nullptr;
  StopSubsystemIfIdle();
}

bool AudioIsOpen() { return openDevice != 0; }

void AudioSetVolume(int percent) { volume.store(std::clamp(percent, 0, 100)); }
int AudioVolume() { return volume.load(); }
void AudioSetMuted(bool on) { muted.store(on); }
bool AudioMuted() { return muted.load(); }
