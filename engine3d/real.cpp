#include "engine3d/real.h"

#include <cmath>

// The square root of a whole number below 2^53 is never within rounding of
// the next integer without being it, so truncation gives the exact floor.
void FillIntSqrtTable(int32_t* table, int32_t entries) {
  for (int32_t n = 0; n < entries; ++n)
    table[n] = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
}
