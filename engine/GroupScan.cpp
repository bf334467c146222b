// The next place of a group of literal alternatives: blocks of eight start
// positions are tested at once for the first and the last unit of every
// alternative (SSE2 where available), and each candidate is then compared in
// full, as the matcher compares.
#include "engine/GroupScan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/StartFilter.h"

bool CGroupScan::Build(const CUnicodeExpression* p) {
  m_count = 0;
  if (p == nullptr || p->isSet || p->alternative == nullptr) return false;
  for (const CUnicodeExpression* a = p; a != nullptr; a = a == p ? p->alternative : a->alternative) {
    // An empty alternative places with no width wherever it is tried.
    if (a->chars.empty() || a->chars.size() > 0x10000000u || m_count == kMaxAlternatives) return false;
    m_alternatives[m_count++] = a;
  }
  m_shortest = INT32_MAX;
  m_longest = 0;
  for (int k = 0; k < m_count; ++k) {
    const auto n = static_cast<int32_t>(m_alternatives[k]->chars.size());
    m_shortest = std::min(m_shortest, n);
    m_longest = std::max(m_longest, n);
  }
  m_fold = !g_bCaseSensitive;
  return true;
}

bool CGroupScan::MatchesAt(const CTextView& view, int32_t at) const {
  for (int k = 0; k < m_count; ++k) {
    const std::u16string& chars = m_alternatives[k]->chars;
    const auto n = static_cast<int32_t>(chars.size());
    if (int64_t{at} + n > view.Size()) continue;
    int32_t j = 0;
    for (; j < n; ++j) {
      const int32_t unit = view.Unit(at + j);
      if (unit < 0) break;
      const auto u = static_cast<char16_t>(unit);
      if ((m_fold ? FoldUnit(u) : u) != chars[static_cast<size_t>(j)]) break;
    }
    if (j == n) return true;
  }
  return false;
}

namespace {

#if defined(__SSE2__)
// The units that may compare equal to an expression unit: itself and, when
// folding, the small form of a capital ASCII letter (units from 0x80 on are
// added for all alternatives at once, as any of them may fold to it).
struct CUnitPair {
  __m128i exact;
  __m128i other;
  CUnitPair() = default;
  CUnitPair(char16_t e, bool fold) {
    exact = _mm_set1_epi16(static_cast<int16_t>(e));
    const bool letter = fold && e >= u'A' && e <= u'Z';
    other = _mm_set1_epi16(static_cast<int16_t>(letter ? e + (u'a' - u'A') : e));
  }
  __m128i Candidates(__m128i block) const {
    return _mm_or_si128(_mm_cmpeq_epi16(block, exact), _mm_cmpeq_epi16(block, other));
  }
};

// Lanes holding a unit from 0x80 on, when folding; none otherwise.
__m128i HighUnits(__m128i block, bool fold) {
  if (!fold) return _mm_setzero_si128();
  const __m128i ascii = _mm_cmpeq_epi16(_mm_srli_epi16(block, 7), _mm_setzero_si128());
  return _mm_andnot_si128(ascii, _mm_cmpeq_epi16(block, block));
}
#endif

}  // namespace

int32_t CGroupScan::Next(const CTextView& view, int32_t from) const {
  if (m_count == 0) return INT32_MAX;
  int32_t c = std::max(from, 0);
#if defined(__SSE2__)
  CUnitPair heads[kMaxAlternatives];
  CUnitPair tails[kMaxAlternatives];
  int32_t tailOffset[kMaxAlternatives];
  for (int k = 0; k < m_count; ++k) {
    const std::u16string& chars = m_alternatives[k]->chars;
    heads[k] = CUnitPair(chars.front(), m_fold);
    tails[k] = CUnitPair(chars.back(), m_fold);
    tailOffset[k] = static_cast<int32_t>(chars.size()) - 1;
  }
  // A start is a candidate where some alternative's first and last units may be.
  for (; int64_t{c} + 8 + m_longest - 1 <= view.units; c += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(view.data + c));
    const __m128i blockHigh = HighUnits(block, m_fold);
    __m128i hit = _mm_setzero_si128();
    for (int k = 0; k < m_count; ++k) {
      const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(view.data + c + tailOffset[k]));
      const __m128i first = _mm_or_si128(heads[k].Candidates(block), blockHigh);
      hit = _mm_or_si128(hit, _mm_and_si128(first, _mm_or_si128(tails[k].Candidates(last), HighUnits(last, m_fold))));
    }
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    while (mask != 0) {
      const int32_t at = c + static_cast<int32_t>(__builtin_ctz(mask)) / 2;
      if (MatchesAt(view, at)) return at;
      mask &= ~(3u << (2 * (at - c)));
    }
  }
#endif
  for (const int32_t size = view.Size(); c < size; ++c)
    if (MatchesAt(view, c)) return c;
  return INT32_MAX;
}
