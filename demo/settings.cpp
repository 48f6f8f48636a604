#include "demo/settings.h"

#include <cstdlib>

namespace {

const char* EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

DemoSettings Load() {
  return DemoSettings{
      EnvOr("DEMO_CONTACT1", "kelp@sailing-demo.example.org"),
      EnvOr("DEMO_CONTACT2", "http://sailing-demo.example.org/"),
  };
}

}  // namespace

const DemoSettings& Settings() {
  static const DemoSettings settings = Load();
  return settings;
}
