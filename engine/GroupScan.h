// Where a group of literal alternatives can be placed: the next unit from
// which one of its alternatives matches whole. The searcher passes over the
// windows before it, as it does for a plain literal.
#pragma once

#include <cstdint>

#include "TextView.h"
#include "UnicodeExpression.h"

class CGroupScan {
public:
  static constexpr int kMaxAlternatives = 16;

  // False when p is not a group, or has an empty alternative (which places
  // anywhere) or more alternatives than are looked for at once.
  bool Build(const CUnicodeExpression* p);

  // The first unit index at or after `from` where some alternative matches
  // in full, compared as the matcher compares (the view's line feed
  // included); INT32_MAX when there is none.
  int32_t Next(const CTextView& view, int32_t from) const;

  // Units of the shortest alternative.
  int32_t Shortest() const { return m_shortest; }

private:
  bool MatchesAt(const CTextView& view, int32_t at) const;

  const CUnicodeExpression* m_alternatives[kMaxAlternatives] = {};
  int m_count = 0;
  int32_t m_shortest = 0;
  int32_t m_longest = 0;
  bool m_fold = false;
};
