// The division of a span's set-up: each of its steps divides a numerator by
// the span's width. For every width below 1024 and numerator below 2^17 in
// size (the show's spans stay below 512 and 2^16) a multiply by a scaled
// reciprocal gives the division's quotient; beyond them the set-up divides.
#pragma once
#include <cstdint>

inline constexpr int64_t kReciprocalWidths = 1024;
inline constexpr uint64_t kReciprocalNumerators = uint64_t{1} << 17;
inline constexpr int kReciprocalShift = 27;

// m = floor(2^27 / w) + 1 lies above 2^27 / w by at most 1, so |n| * m / 2^27
// lies above |n| / w by at most |n| / 2^27, below 1 / w within the bounds
// (|n| * w < 2^27): short of the next multiple of 1 / w, it truncates to
// |n| / w. Lying above it, never on it, the product of a negative n floors to
// one below the quotient truncated toward zero.
struct SpanReciprocals {
  uint32_t of[kReciprocalWidths];
};

consteval SpanReciprocals MakeSpanReciprocals() {
  SpanReciprocals table = {};
  for (int64_t w = 1; w < kReciprocalWidths; ++w)
    table.of[w] = static_cast<uint32_t>((int64_t{1} << kReciprocalShift) / w + 1);
  return table;
}

inline constexpr SpanReciprocals kSpanReciprocals = MakeSpanReciprocals();

// |n| for any n, the most negative included.
inline uint64_t Magnitude(int64_t n) {
  return n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
}

// Whether DivideByReciprocal gives n / w for the three numerators; w >= 1.
inline bool ReciprocalsDivide(int64_t w, int64_t nz, int64_t nu, int64_t nv) {
  return w < kReciprocalWidths &&
         (Magnitude(nz) | Magnitude(nu) | Magnitude(nv)) < kReciprocalNumerators;
}

// n / w truncated toward zero, as the division gives it, within the bounds.
inline int64_t DivideByReciprocal(int64_t n, int64_t w) {
  return ((n * kSpanReciprocals.of[w]) >> kReciprocalShift) + (n < 0 ? 1 : 0);
}
