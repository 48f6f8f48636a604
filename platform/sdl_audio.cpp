// Audio output through SDL2: the only place that touches SDL's audio.
#include <SDL.h>

#include "platform/audio.h"
#include "platform/sdl_start.h"

namespace {

SDL_AudioDeviceID openDevice = 0;
AudioPull openPull = nullptr;
bool subsystemStarted = false;

bool StartSubsystem() {
  if (!subsystemStarted) subsystemStarted = SdlStartSubsystem(SDL_INIT_AUDIO);
  return subsystemStarted;
}

void StopSubsystemIfIdle() {
  if (subsystemStarted && openDevice == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
  }
}

void Callback(void*, Uint8* stream, int len) { openPull(stream, len); }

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

void Silence(void*, Uint8* stream, int len) { SDL_memset(stream, 0, static_cast<size_t>(len)); }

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
  if (openDevice != 0 || !StartSubsystem()) return false;
  SDL_AudioDeviceID device = OpenDevice(index, format, Silence);
  if (device != 0) SDL_CloseAudioDevice(device);
  StopSubsystemIfIdle();
  return device != 0;
}

bool AudioOpen(int index, const AudioFormat& format, AudioPull pull) {
  AudioClose();
  if (!StartSubsystem()) return false;
  openPull = pull;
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
  if (openDevice != 0) SDL_CloseAudioDevice(openDevice);
  openDevice = 0;
  openPull = nullptr;
  StopSubsystemIfIdle();
}

bool AudioIsOpen() { return openDevice != 0; }
