#include "platform/inject.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void (*nameCheck)(const char* named) = nullptr;

}  // namespace

void SetFailureNameCheck(void (*check)(const char* named)) { nameCheck = check; }

bool FailureInjected(const char* what) {
  const char* named = std::getenv("DEMO_INJECT_FAILURE");
  if (named == nullptr || *named == '\0') return false;
  // Checked once for each value, so that a name of no failure is told.
  static std::string checked;
  if (checked != named) {
    checked = named;
    if (nameCheck) nameCheck(named);
  }
  return std::strcmp(named, what) == 0;
}
