// Fast scans over a text view for the searcher and the matcher: the next unit
// that may start a literal or a set run, the next occurrence of a literal, and
// the next line break. They only skip work whose outcome is already known;
// every candidate they return is still checked by the ordinary comparison.
#pragma once

#include <cstdint>
#include <string_view>

#include "TextView.h"

// 1 (the default): the searcher and the matcher skip positions where no match
// can start. 0: every position is tried one by one. Results are the same
// either way; tests compare the two.
extern int32_t g_bFastScan;

// Up to this many distinct units can be looked for at once.
inline constexpr int kMaxScanUnits = 8;

// A set of units to look for; with `high`, every unit from 0x80 on is a
// candidate too (for case-insensitive matching, where such units may fold
// to the unit wanted).
struct CScanUnits {
  char16_t units[kMaxScanUnits] = {};
  int count = 0;
  bool high = false;

  // Adds u (and, when folding, the other case of an ASCII letter, and every
  // unit from 0x80 on); false when there is no room left.
  bool Add(char16_t u, bool fold);
  bool operator==(const CScanUnits& other) const;
};

// The first index in [from, to) whose unit (the view's virtual line feed
// included) is a candidate of `what`; `to` when there is none.
int32_t ScanForUnits(const CTextView& view, int32_t from, int32_t to, const CScanUnits& what);

// The line breaks among the units [from, to): a line feed, or a carriage
// return that no line feed follows (the unit after `to` is looked at too).
// Returns how many there are; *last = the index of the last one, or -1.
int32_t CountLineBreaks(const CTextView& view, int32_t from, int32_t to, int32_t* last);

// CountLineBreaks, inline for the few units between a searcher's nearby
// stops: there the call and the vector setup would cost more than the units.
inline int32_t CountLineBreaksNear(const CTextView& view, int32_t from, int32_t to, int32_t* last) {
  if (int64_t{to} - from > 16) return CountLineBreaks(view, from, to, last);
  *last = -1;
  int32_t count = 0;
  const int32_t end = to < view.Size() ? to : view.Size();
  for (int32_t i = from < 0 ? 0 : from; i < end; ++i) {
    if (i < view.units && view.data[i] > 0x000D) continue;  // no break: most units
    const int32_t u = view.Unit(i);
    if (u == 0x000A || (u == 0x000D && view.Unit(i + 1) != 0x000A)) {
      ++count;
      *last = i;
    }
  }
  return count;
}

// The index of the last line break among the units [from, to), counted as
// CountLineBreaks counts them, or -1.
int32_t LastLineBreak(const CTextView& view, int32_t from, int32_t to);

// ScanForUnits remembers its last answers only inside such a scope, which the
// searcher opens for one Search: the buffer cannot change there. Opening and
// closing a scope forgets everything (a nested Search scans another text).
// Nonzero inside a scope; it changes when the outermost scope opens and
// closes, not with nested ones. Expressions stay as they are while a search
// runs, so what was worked out from one under a stamp holds while it lasts.
uint32_t ScanScopeStamp();

// Takes a new value whenever a scope opens, nested ones included, and when
// the outermost one closes; when a nested scope closes it goes back to the
// value of the scope around it, whose text is the one scanned before (the
// conditions of a candidate search the candidate in a nested scope, and what
// was found in the outer text must outlive that). While it keeps a value
// (inside a scope), the text being scanned stays the same, so what was found
// in it may be taken again.
uint32_t ScanTextGeneration();

class CScanMemoScope {
public:
  CScanMemoScope();
  ~CScanMemoScope();
  CScanMemoScope(const CScanMemoScope&) = delete;
  CScanMemoScope& operator=(const CScanMemoScope&) = delete;

private:
  bool m_saved;
  uint32_t m_outerGeneration;
};
