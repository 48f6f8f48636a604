// The settings file as the sound set-up rewrites it: whatever the file
// holds, once a choice is stored in it, loading it gives that choice. The
// input is the file's text, and its last bytes pick the choice: the rate,
// the mode, and a device name of up to 31 bytes before them.
// With DEMO_FUZZ_SEED_DIR set, the program writes its seed there and ends:
// the settings file as the program writes it on first use.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "services/settings.h"
#include "services/settings_file.h"

namespace {

struct Choice {
  std::string device;
  const SettingChoice* rate;
  const SettingChoice* mode;
};

const SettingChoice* Pick(const char* envName, uint8_t byte) {
  const SettingChoice* choices = FindSettingRule(envName)->choices;
  int count = 0;
  while (choices[count].word != nullptr) ++count;
  return &choices[byte % count];
}

// A name the set-up can offer: printable, without spaces at its ends.
std::string DeviceName(const std::string& bytes) {
  std::string name;
  for (char c : bytes)
    if (c > ' ' && c < 0x7F) name += c;
  return name.empty() ? "No Sound" : name;
}

// Splits the input into the file's text and the choice.
std::string Split(const uint8_t* data, size_t size, Choice* choice) {
  uint8_t rate = size > 0 ? data[--size] : 0;
  uint8_t mode = size > 0 ? data[--size] : 0;
  size_t length = size > 0 ? data[--size] % 32 : 0;
  if (length > size) length = size;
  size -= length;
  choice->device = DeviceName(std::string(reinterpret_cast<const char*>(data) + size, length));
  choice->rate = Pick("DEMO_SOUND_RATE", rate);
  choice->mode = Pick("DEMO_SOUND_MODE", mode);
  return std::string(reinterpret_cast<const char*>(data), size);
}

void Expect(bool holds, const char* what, const std::string& stored) {
  if (holds) return;
  std::fprintf(stderr, "settings_fuzzer: %s differs after storing; the file written:\n%s\n", what,
               stored.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* name : {"DEMO_SOUND_DEVICE", "DEMO_SOUND_RATE", "DEMO_SOUND_MODE"})
    unsetenv(name);
  if (const char* dir = std::getenv("DEMO_FUZZ_SEED_DIR")) {
    const std::string path = std::string(dir) + "/template.ini";
    std::FILE* seed = std::fopen(path.c_str(), "wb");
    const std::string text = SettingsFileTemplate() + "sound-device = No Sound";
    bool ok = seed && std::fwrite(text.data(), 1, text.size(), seed) == text.size();
    ok = seed && std::fclose(seed) == 0 && ok;
    std::exit(ok ? 0 : 1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostSettingsFileBytes) return 0;  // the program does not read such a file
  Choice choice;
  const std::string text = Split(data, size, &choice);
  const std::string stored = SettingsTextWith(text, {{"sound-device", choice.device},
                                                     {"sound-rate", choice.rate->word},
                                                     {"sound-mode", choice.mode->word}});
  ClearSettingSources();
  LoadSettingsText(stored, "fuzz.ini");
  Expect(ReadSetting("DEMO_SOUND_DEVICE").text == choice.device, "the device", stored);
  Expect(ReadSetting("DEMO_SOUND_RATE").number == choice.rate->value, "the rate", stored);
  Expect(ReadSetting("DEMO_SOUND_MODE").number == choice.mode->value, "the mode", stored);
  return 0;
}
