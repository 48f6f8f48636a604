// The device choice: defaults, detection, and the set-up when it is asked
// for or when detection found nothing to play through.
#include "demo/sound_device.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "demo/sound_menu.h"
#include "platform/backend.h"
#include "services/settings.h"
#include "services/settings_file.h"

namespace {

constexpr const char* kNoSoundName = "No Sound";

// The rates and modes the set-up offers are the settings' choices, in the
// table's order: a rate's value is in Hz, a mode's is its channels in the
// hundreds and its bits below.
const SettingChoice* Choices(const char* envName) { return FindSettingRule(envName)->choices; }

int ChoiceCount(const SettingChoice* choices) {
  int n = 0;
  while (choices[n].word != nullptr) ++n;
  return n;
}

int IndexOf(const SettingChoice* choices, long long value, int otherwise) {
  for (int i = 0; choices[i].word != nullptr; ++i)
    if (choices[i].value == value) return i;
  return otherwise;
}

AudioFormat ModeFormat(long long mode, int rate) {
  return {rate, static_cast<int>(mode / 100), static_cast<int>(mode % 100)};
}

long long ModeOf(const AudioFormat& format) { return format.channels * 100 + format.bits; }

// "Stereo, 16 bits" for 216.
std::string ModeName(long long mode) {
  return std::string(mode / 100 == 2 ? "Stereo" : "Mono") + ", " + std::to_string(mode % 100) +
         " bits";
}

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

// The rate and mode the settings ask for, on top of `format`.
AudioFormat SettingsFormat(AudioFormat format, const SettingValue& rate, const SettingValue& mode) {
  if (rate.given) format.rate = static_cast<int>(rate.number);
  if (mode.given) format = ModeFormat(mode.number, format.rate);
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
  const char* mode = SettingWord(*FindSettingRule("DEMO_SOUND_MODE"), ModeOf(choice.format));
  StoreSettings(path, {{"sound-device", choice.name},
                       {"sound-rate", std::to_string(choice.format.rate)},
                       {"sound-mode", mode ? mode : ""}});
}

// The set-up's pages: the device (the list plus "No Sound"), then, for a
// real device, its mixing rate and output mode. False when cancelled.
bool RunSetup(const std::vector<std::string>& devices, const std::string& note,
              SoundDeviceChoice* choice) {
  const SettingChoice* rates = Choices("DEMO_SOUND_RATE");
  const SettingChoice* modes = Choices("DEMO_SOUND_MODE");
  const int defaultRate = IndexOf(rates, DefaultSoundChoice().format.rate, 0);
  MenuPage device{"Output device", devices, 0, note};
  device.options.push_back(kNoSoundName);
  device.selected = choice->output == SoundOutput::kAudioDevice ? choice->device
                                                                : static_cast<int>(devices.size());
  MenuPage rate{"Mixing rate", {}, IndexOf(rates, choice->format.rate, defaultRate), ""};
  for (int i = 0; i < ChoiceCount(rates); ++i)
    rate.options.push_back(std::string(rates[i].word) + " Hz");
  MenuPage mode{"Output mode", {}, IndexOf(modes, ModeOf(choice->format), 0), ""};
  for (int i = 0; i < ChoiceCount(modes); ++i) mode.options.push_back(ModeName(modes[i].value));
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
  choice->format =
      ModeFormat(modes[mode.selected].value, static_cast<int>(rates[rate.selected].value));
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

// The format is the settings' defaults.
SoundDeviceChoice DefaultSoundChoice() {
  const SettingValue rate = SettingDefault(*FindSettingRule("DEMO_SOUND_RATE"));
  const SettingValue mode = SettingDefault(*FindSettingRule("DEMO_SOUND_MODE"));
  return {SoundOutput::kNoSound, -1, kNoSoundName,
          ModeFormat(mode.number, static_cast<int>(rate.number))};
}

const SoundDeviceChoice& SoundChosenDevice() { return chosen; }

int ChooseSoundDevice(int argc) {
  chosen = DefaultSoundChoice();
  // In virtual time the music is rendered offline, in step with the
  // refreshes, and there is no terminal to ask.
  if (PlatformOfflineAudio() != nullptr) {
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
