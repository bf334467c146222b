// Small SSE2 pieces shared by the vector scans of the engine and the searcher:
// which lanes of a block hold a line break, and the sum of 16-bit lane counters.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

// All-ones in the lanes of `block` that hold a line break: LF, or CR that the
// unit after it (the same lane of `after`, loaded one unit later) is not LF.
inline __m128i LineBreakLanes(__m128i block, __m128i after) {
  const __m128i lf = _mm_set1_epi16(0x000A);
  const __m128i cr = _mm_set1_epi16(0x000D);
  return _mm_or_si128(_mm_cmpeq_epi16(block, lf),
                      _mm_andnot_si128(_mm_cmpeq_epi16(after, lf), _mm_cmpeq_epi16(block, cr)));
}

// The sum of eight lane counters, each at most 32767.
inline int32_t SumLanes(__m128i lanes) {
  const __m128i pairs = _mm_madd_epi16(lanes, _mm_set1_epi16(1));
  const __m128i halves = _mm_add_epi32(pairs, _mm_shuffle_epi32(pairs, 0x4E));
  const __m128i total = _mm_add_epi32(halves, _mm_shuffle_epi32(halves, 0xB1));
  return _mm_cvtsi128_si32(total);
}
#endif
