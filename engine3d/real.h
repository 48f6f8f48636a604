// The show's real constants and the conversions of its real intermediates to
// integers.
#pragma once
#include <cstdint>

// Slightly less than two pi: every sine table of the show is defined with this
// value, which is why the sine of half a turn comes out a little above zero.
constexpr double kTurn = 6.28318527;

// table[n] = the integer part of the square root of n, for n in 0 .. entries-1.
void FillIntSqrtTable(int32_t* table, int32_t entries);

// Truncates toward zero. Values beyond the 32-bit range, which no mesh of the
// show reaches, saturate instead of being undefined.
inline int32_t TruncToInt32(double value) {
  if (!(value > -2147483649.0)) return value != value ? 0 : INT32_MIN;
  if (!(value < 2147483648.0)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

// A 64-bit intermediate brought back to 32 bits, saturating.
inline int32_t ClampToInt32(int64_t value) {
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}
