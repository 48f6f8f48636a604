/*
 * Reads the demo's settings once, on the first call, and gives every caller the same object.
 */
#include "demo/settings.h"

#include <string>

#include "raster/row_bands.h"
#include "services/settings.h"

namespace {

// Unset: 0, the machine's cores.
int FillThreadsSetting() {
  SettingValue value = ReadSetting("DEMO_THREADS");
  return value.given ? static_cast<int>(value.number) : 0;
}

}  // namespace

const DemoSettings& Settings() {
  // Static because the settings keep only c_str() pointers into these strings.
  static const std::string first = ReadSetting("DEMO_CONTACT1").text;
  static const std::string second = ReadSetting("DEMO_CONTACT2").text;
  static const DemoSettings settings{first.c_str(), second.c_str(), FillThreadsSetting()};
  return settings;
}
