// Conversions of the engine's real intermediates to its integer coordinates.
#pragma once
#include <cstdint>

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
