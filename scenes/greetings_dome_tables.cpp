#include "scenes/greetings_dome_tables.h"

#include <algorithm>
#include <cmath>

void FillSwayTable(int32_t* table) {
  for (int32_t i = 0; i < kSwayEntries; ++i)
    table[i] = static_cast<int32_t>(std::sin(i * 6.28318527 * 0.015625) * 40.0);
}

// Time stays below 1280 for any frame that starts within about 36 seconds of
// the scene's start; a frame that starts later keeps the last swing position.
int32_t DomeTurnAt(const int32_t* sway, uint32_t t) {
  constexpr int32_t kHalfTurn = 512;
  return kHalfTurn + sway[std::min(t, uint32_t{kSwayEntries - 1})];
}
