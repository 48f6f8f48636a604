/*
 * Reads the settings on the first call of Settings and returns the same struct from then on, so a
 * later change to a setting goes unseen.
 */
#include "demo/settings.h"

#include <string>

#include "platform/settings.h"
#include "raster/row_bands.h"

namespace {

std::string SettingOr(const char* name, const char* fallback) {
  SettingValue value = ReadSetting(name);
  return value.given ? value.text : fallback;
}

// Unset: 0, the machine's cores.
int FillThreadsSetting() {
  SettingValue value = ReadSetting("DEMO_THREADS");
  return value.given ? static_cast<int>(value.number) : 0;
}

}  // namespace

const DemoSettings& Settings() {
  // The struct holds bare pointers into these strings, so they must be static too.
  static const std::string first = SettingOr("DEMO_CONTACT1", "kelp@sailing-demo.example.org");
  static const std::string second = SettingOr("DEMO_CONTACT2", "http://sailing-demo.example.org/");
  static const DemoSettings settings{first.c_str(), second.c_str(), FillThreadsSetting()};
  return settings;
}
