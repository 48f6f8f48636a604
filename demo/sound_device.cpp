// The device choice: defaults, detection, and the set-up when it is asked
// for or when detection found nothing to play through.
#include "demo/sound_device.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "demo/sound_menu.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/settings_file.h"
#include "platform/virtual.h"

const int kSoundRates[3] = {22050, 44100, 48000};
const AudioFormat kSoundModes[4] = {{0, 2, 16}, {0, 2, 8}, {0, 1, 16}, {0, 1, 8}};

namespace {

constexpr const char* kNoSoundName = "No Sound";
constexpr const char* kModeNames[4] = {"Stereo, 16 bits", "Stereo, 8 bits", "Mono, 16 bits",
                                       "Mono, 8 bits"};
// The modes as the settings name them, in the order of kSoundModes.
constexpr const char* kModeKeys[4] = {"stereo-16", "stereo-8", "mono-16", "mono-8"};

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

// The rate and mode the settings ask for, on top of `format`. The rates'
// rule lists them as 44100, 22050, 48000; the modes' in kSoundModes' order.
AudioFormat SettingsFormat(AudioFormat format, const SettingValue& rate, const SettingValue& mode) {
  static const int kRuleRates[3] = {44100, 22050, 48000};
  if (rate.given) format.rate = kRuleRates[rate.number];
  if (mode.given)
    format = {format.rate, kSoundModes[mode.number].channels, kSoundModes[mode.number].bits};
  return format;
}

// The choice the settings hold (the set-up stores its last one there), where
// it still applies: "No Sound", or a device of the list that opens at that
// rate and mode. Otherwise the detected device stays.
void ApplySettingsChoice(const std::vector<std::string>& devices, SoundDeviceChoice* choice) {
  const SettingValue device = ReadSetting("DEMO_SOUND_DEVICE");
  const SettingValue rate = ReadSetting("DEMO_SOUND_RATE");
  const SettingValue mode = ReadSetting("DEMO_SOUND_MODE");
  if (!device.given && !rate.given && !mode.given) return;
  AudioFormat format = SettingsFormat(choice->format, rate, mode);
  if (device.given && device.text == kNoSoundName) {
    *choice = DefaultSoundChoice();
    choice->format = format;
    return;
  }
  for (size_t i = 0; i < devices.size(); ++i) {
    bool named = device.given ? devices[i] == device.text : choice->device == static_cast<int>(i);
    if (named && AudioProbeDevice(static_cast<int>(i), format)) {
      *choice = {SoundOutput::kAudioDevice, static_cast<int>(i), devices[i], format};
      return;
    }
  }
}

// The confirmed choice goes into the settings file the program read, to be
// offered first the next time.
void StoreChoice(const SoundDeviceChoice& choice) {
  const std::string& path = LoadedSettingsFile();
  if (path.empty()) return;
  StoreSettings(path, {{"sound-device", choice.name},
                       {"sound-rate", std::to_string(choice.format.rate)},
                       {"sound-mode", kModeKeys[IndexOfMode(choice.format)]}});
}

// The set-up's pages: the device (the list plus "No Sound"), then, for a
// real device, its mixing rate and output mode. False when cancelled.
bool RunSetup(const std::vector<std::string>& devices, const std::string& note,
              SoundDeviceChoice* choice) {
  MenuPage device{"Output device", devices, 0, note};
  device.options.push_back(kNoSoundName);
  device.selected = choice->output == SoundOutput::kAudioDevice ? choice->device
                                                                : static_cast<int>(devices.size());
  MenuPage rate{
      "Mixing rate", {"22050 Hz", "44100 Hz", "48000 Hz"}, IndexOfRate(choice->format.rate), ""};
  MenuPage mode{"Output mode", {kModeNames, kModeNames + 4}, IndexOfMode(choice->format), ""};
  if (!RunMenuPage(&device)) return false;
  if (device.selected == static_cast<int>(devices.size())) {
    AudioFormat format = choice->format;
    *choice = DefaultSoundChoice();
    choice->format = format;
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

// Why the set-up is shown and where its answer goes, on its first page.
std::string SetupNote(bool asked) {
  const std::string path = SettingsFilePath();
  std::string note = asked ? "Asked for on the command line (--setup, or an argument the program "
                             "does not know)."
                           : "No sound output opened by itself: choose one, or No Sound.";
  if (!path.empty()) note += "\nThe choice is kept in " + path + " and offered first next time.";
  return note;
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
  ApplySettingsChoice(devices, &chosen);
  if (!ask || !BeginMenu()) return 0;  // without a terminal the device found is confirmed
  bool confirmed = RunSetup(devices, SetupNote(argc > 1), &chosen);
  EndMenu();
  if (confirmed) StoreChoice(chosen);
  return confirmed ? 0 : 1;
}
