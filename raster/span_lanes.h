// Four columns at a time for the span writers, in SSE2's 32-bit lanes. A
// run goes through the lanes only when every accumulator it reaches fits in
// 32 bits; then each lane computes what the 64-bit column loop computes for
// its column, and the loop carries on from where the lanes stop. Without
// SSE2 the column loop does the whole run.
#pragma once
#include <cstdint>
#include <cstring>

#include "raster/span_setup.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

inline bool FitsIn32Bits(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// The accumulators move in a straight line from the first column to the
// last, so the values at the two ends bound every value between them.
inline bool RunFitsIn32Bits(const SpanRun& run) {
  const int64_t n = run.last - run.first;
  return FitsIn32Bits(run.z) && FitsIn32Bits(run.z + run.dz * n) && FitsIn32Bits(run.u) &&
         FitsIn32Bits(run.u + run.du * n) && FitsIn32Bits(run.v) &&
         FitsIn32Bits(run.v + run.dv * n);
}

// A run shorter than this is drawn faster by the column loop alone than
// after setting up the lanes.
inline constexpr int64_t kFewestLaneColumns = 8;

// Moves the run's start on by the columns the lanes have drawn.
inline void SkipColumns(SpanRun& run, int64_t columns) {
  run.first += columns;
  run.z += run.dz * columns;
  run.u += run.du * columns;
  run.v += run.dv * columns;
}

#if defined(__SSE2__)

// The low 32 bits of start + k * step in lane k. A lane beyond the run may
// wrap; its result is never stored.
inline __m128i LaneRamp(int64_t start, int64_t step) {
  const __m128i steps = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(step)));
  const __m128i ramp = _mm_add_epi32(
      _mm_add_epi32(_mm_slli_si128(steps, 4), _mm_slli_si128(steps, 8)), _mm_slli_si128(steps, 12));
  return _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(start))), ramp);
}

inline __m128i LaneStep(int64_t step) {
  return _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(step * 4)));
}

// Texel offsets (v >> 8) * 256 + (u >> 8) of the four lanes, in their low
// 16 bits: clearing v's fraction is the shift right and left by 8.
inline __m128i TexelOffsets(__m128i u, __m128i v) {
  return _mm_add_epi32(_mm_and_si128(v, _mm_set1_epi32(~0xFF)), _mm_srai_epi32(u, 8));
}

// The four texels at the lanes' offsets, lane 0 in the low byte.
inline uint32_t GatherTexels(const uint8_t* texture, __m128i offsets) {
  return uint32_t{texture[_mm_extract_epi16(offsets, 0)]} |
         uint32_t{texture[_mm_extract_epi16(offsets, 2)]} << 8 |
         uint32_t{texture[_mm_extract_epi16(offsets, 4)]} << 16 |
         uint32_t{texture[_mm_extract_epi16(offsets, 6)]} << 24;
}

// The four texels at the lanes' offsets in 16-bit words 0 to 3. WebAssembly
// loads each byte straight into its lane, where SSE2 would have to gather
// them through a general register first.
inline __m128i GatherTexelWords(const uint8_t* texture, __m128i offsets) {
#if defined(__wasm_simd128__)
  v128_t words = wasm_i64x2_const(0, 0);
  words = wasm_v128_load8_lane(texture + wasm_u16x8_extract_lane(offsets, 0), words, 0);
  words = wasm_v128_load8_lane(texture + wasm_u16x8_extract_lane(offsets, 2), words, 2);
  words = wasm_v128_load8_lane(texture + wasm_u16x8_extract_lane(offsets, 4), words, 4);
  return wasm_v128_load8_lane(texture + wasm_u16x8_extract_lane(offsets, 6), words, 6);
#else
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(GatherTexels(texture, offsets))),
                           _mm_setzero_si128());
#endif
}

// The depth cue of four texels at depths d: texel + (d >> 1) - 350, clamped
// at 0. The lowering is saturated to 16 bits before the texel is added, with
// saturation too: a lowering at -32768 stays negative with any texel added,
// so every lane that was negative in 32 bits still is, and the unsigned pack
// turns it into 0. The shade never exceeds 255 (faces behind the eye are
// rejected), so no lane saturates high.
inline uint32_t DepthCueLanes(__m128i words, __m128i d) {
  const __m128i lower = _mm_sub_epi32(_mm_srai_epi32(d, 1), _mm_set1_epi32(350));
  const __m128i shade = _mm_adds_epi16(words, _mm_packs_epi32(lower, lower));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(shade, shade)));
}

// One byte per lane, all ones where the lane's 32 bits are.
inline uint32_t ByteMask(__m128i lanes) {
  const __m128i words = _mm_packs_epi32(lanes, lanes);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packs_epi16(words, words)));
}

// Writes four bytes where mask is all ones, keeps the others.
inline void StoreBytesMasked(uint8_t* at, uint32_t bytes, uint32_t mask) {
  uint32_t kept;
  std::memcpy(&kept, at, 4);
  bytes = (bytes & mask) | (kept & ~mask);
  std::memcpy(at, &bytes, 4);
}

// The depth-tested columns of a run, four at a time; Cue selects the depth
// cue over the plain texel. A group whose lanes do not all pass writes its
// failing lanes back unchanged. The last group may hold columns past the
// run's end, failing by construction, which keeps the loop to one exit. A run whose last group
// would reach past column 639 leaves that group to the column loop, so nothing outside row r is
// read. Returns the number of columns drawn.
template <bool Cue>
inline int64_t DrawDepthTestedLanes(const uint8_t* texture, uint8_t* pixels, int32_t* depths,
                                    int32_t base, const SpanRun& run) {
  if (run.last - run.first < kFewestLaneColumns - 1 || !RunFitsIn32Bits(run)) return 0;
  const int64_t end = run.last + 3 <= kLastColumn ? run.last : run.last - 3;
  __m128i z = LaneRamp(run.z, run.dz), u = LaneRamp(run.u, run.du), v = LaneRamp(run.v, run.dv);
  const __m128i dz = LaneStep(run.dz), du = LaneStep(run.du), dv = LaneStep(run.dv);
  const __m128i bias = _mm_set1_epi32(base);
  const __m128i pastEnd = _mm_set1_epi32(static_cast<int32_t>(run.last + 1));
  __m128i column =
      _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(run.first)), _mm_set_epi32(3, 2, 1, 0));
  int64_t x = run.first;
  for (; x <= end; x += 4) {
    const __m128i d = _mm_srai_epi32(z, 8);
    const __m128i depth = _mm_add_epi32(bias, d);
    auto* depthAt = reinterpret_cast<__m128i*>(depths + x);
    const __m128i old = _mm_loadu_si128(depthAt);
    const __m128i pass =
        _mm_and_si128(_mm_cmpgt_epi32(depth, old), _mm_cmpgt_epi32(pastEnd, column));
    const int passed = _mm_movemask_epi8(pass);
    if (passed != 0) {
      const __m128i offsets = TexelOffsets(u, v);
      uint32_t bytes;
      if constexpr (Cue) {
        bytes = DepthCueLanes(GatherTexelWords(texture, offsets), d);
      } else {
        bytes = GatherTexels(texture, offsets);
      }
      if (passed == 0xFFFF) [[likely]] {
        _mm_storeu_si128(depthAt, depth);
        std::memcpy(pixels + x, &bytes, 4);
      } else {
        _mm_storeu_si128(depthAt,
                         _mm_or_si128(_mm_and_si128(pass, depth), _mm_andnot_si128(pass, old)));
        StoreBytesMasked(pixels + x, bytes, ByteMask(pass));
      }
    }
    z = _mm_add_epi32(z, dz);
    u = _mm_add_epi32(u, du);
    v = _mm_add_epi32(v, dv);
    column = _mm_add_epi32(column, _mm_set1_epi32(4));
  }
  return x > run.last ? run.last + 1 - run.first : x - run.first;
}

#else

template <bool Cue>
inline int64_t DrawDepthTestedLanes(const uint8_t*, uint8_t*, int32_t*, int32_t, const SpanRun&) {
  return 0;
}

#endif
