#include "platform/inject.h"

#include <cstdlib>
#include <cstring>

bool FailureInjected(const char* what) {
  const char* named = std::getenv("DEMO_INJECT_FAILURE");
  return named && std::strcmp(named, what) == 0;
}
