#include "platform/inject.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "services/setting_rules.h"

bool FailureInjected(const char* what) {
  const char* named = std::getenv("DEMO_INJECT_FAILURE");
  if (named == nullptr || *named == '\0') return false;
  // Checked once for each value, so that a name of no failure is told.
  static std::string checked;
  if (checked != named) {
    checked = named;
    CheckSetting("DEMO_INJECT_FAILURE", named);
  }
  return std::strcmp(named, what) == 0;
}
