// The device choice: defaults, detection, and the set-up when it is asked
// for or when detection found nothing to play through.
#include "demo/sound_device.h"

#include <unistd.h>

#include "demo/sound_menu.h"
#include "platform/platform.h"
#include "platform/virtual.h"

const int kSoundRates[3] = {22050, 44100, 48000};
const AudioFormat kSoundModes[4] = {{0, 2, 16}, {0, 2, 8}, {0, 1, 16}, {0, 1, 8}};

namespace {

constexpr const char* kNoSoundName = "No Sound";
constexpr const char* kModeNames[4] = {"Stereo, 16 bits", "Stereo, 8 bits", "Mono, 16 bits",
                                       "Mono, 8 bits"};

SoundDeviceChoice chosen = DefaultSoundChoice();

// The first device that opens at the default format, else "No Sound".
SoundDeviceChoice DetectDevice(const std::vector<std::string>& devices) {
  SoundDeviceChoice choice = DefaultSoundChoice();
  for (size_t i = 0; i < devices.size(); ++i) {
    if (AudioProbeDevice(static_cast<int>(i), choice.format)) {
      choice.output = SoundOutput::kAudioDevice;
      choice.device = static_cast<int>(i);
      choice.name = devices[i];
      return choice;
    }
  }
  return choice;
}

int IndexOfRate(int rate) {
  for (int i = 0; i < 3; ++i)
    if (kSoundRates[i] == rate) return i;
  return 1;
}

int IndexOfMode(const AudioFormat& format) {
  for (int i = 0; i < 4; ++i)
    if (kSoundModes[i].channels == format.channels && kSoundModes[i].bits == format.bits) return i;
  return 0;
}

// The set-up's pages: the device (the list plus "No Sound"), then, for a
// real device, its mixing rate and output mode. False when cancelled.
bool RunSetup(const std::vector<std::string>& devices, SoundDeviceChoice* choice) {
  MenuPage device{"Output device", devices, 0};
  device.options.push_back(kNoSoundName);
  device.selected = choice->output == SoundOutput::kAudioDevice ? choice->device
                                                                : static_cast<int>(devices.size());
  MenuPage rate{
      "Mixing rate", {"22050 Hz", "44100 Hz", "48000 Hz"}, IndexOfRate(choice->format.rate)};
  MenuPage mode{"Output mode", {kModeNames, kModeNames + 4}, IndexOfMode(choice->format)};
  if (!RunMenuPage(&device)) return false;
  if (device.selected == static_cast<int>(devices.size())) {
    *choice = DefaultSoundChoice();
    return true;
  }
  if (!RunMenuPage(&rate) || !RunMenuPage(&mode)) return false;
  choice->output = SoundOutput::kAudioDevice;
  choice->device = device.selected;
  choice->name = devices[static_cast<size_t>(device.selected)];
  choice->format = {kSoundRates[rate.selected], kSoundModes[mode.selected].channels,
                    kSoundModes[mode.selected].bits};
  return true;
}

}  // namespace

SoundDeviceChoice DefaultSoundChoice() {
  return {SoundOutput::kNoSound, -1, kNoSoundName, {44100, 2, 16}};
}

const SoundDeviceChoice& SoundChosenDevice() { return chosen; }

int ChooseSoundDevice(int argc) {
  chosen = DefaultSoundChoice();
  // In virtual time the music is rendered offline, in step with the
  // refreshes, and there is no terminal to ask.
  if (PlatformCurrent() == &VirtualBackend) {
    chosen.output = SoundOutput::kOffline;
    chosen.name = "Offline render";
    return 0;
  }
  std::vector<std::string> devices = AudioListDevices();
  chosen = DetectDevice(devices);
  bool ask = argc > 1 || chosen.output == SoundOutput::kNoSound;
  if (!ask || !BeginMenu()) return 0;  // without a terminal the detected device is confirmed
  bool confirmed = RunSetup(devices, &chosen);
  EndMenu();
  return confirmed ? 0 : 1;
}
