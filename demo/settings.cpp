#include "demo/settings.h"

#include <string>

#include "platform/setting_rules.h"

namespace {

std::string SettingOr(const char* name, const char* fallback) {
  SettingValue value = EnvSetting(name);
  return value.given ? value.text : fallback;
}

}  // namespace

const DemoSettings& Settings() {
  static const std::string first = SettingOr("DEMO_CONTACT1", "kelp@sailing-demo.example.org");
  static const std::string second = SettingOr("DEMO_CONTACT2", "http://sailing-demo.example.org/");
  static const DemoSettings settings{first.c_str(), second.c_str()};
  return settings;
}
