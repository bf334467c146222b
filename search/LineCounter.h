// The searcher's line counting: every line break the scan passes is counted
// once, a CR LF pair as one, so that each hit knows its line.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/TextScan.h"
#include "engine/TextView.h"

inline int32_t LineClamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Counts the line break that holds byte position p, once per unit: LF, or a CR
// that no LF follows (a CR LF pair counts at its LF).
class CLineCounter {
public:
  CLineCounter(const CTextView& view, int32_t base, int32_t* lastLineEnd, int32_t* lineCount)
      : m_view(view), m_base(base), m_lastLineEnd(lastLineEnd), m_lineCount(lineCount) {}

  void At(int32_t p) const {
    if (p < 0) return;
    AtUnit(p / 2);
  }

  // At for every position whose unit lies in [first, end), in order: the
  // units that are no line break are passed over by a fast scan.
  void Units(int32_t first, int32_t end) const {
    if (!g_bFastScan) {
      for (int32_t i = first; i < end; ++i) AtUnit(i);
      return;
    }
    if (first >= end) return;
    if (int64_t{m_base} + 2 * int64_t{end} > INT32_MAX || int64_t{m_base} + 2 * int64_t{first} < INT32_MIN) {
      for (int32_t i = first; i < end; ++i) AtUnit(i);  // where the positions would clamp
      return;
    }
    // Positions grow with the unit, so the breaks counted are exactly those
    // beyond the last counted line end.
    const int64_t beyond = int64_t{*m_lastLineEnd} - m_base;
    const int64_t from = std::max<int64_t>({first, 0, beyond < 0 ? 0 : beyond / 2 + 1});
    if (from >= end) return;
    int32_t last = -1;
    const int32_t count = CountLineBreaks(m_view, static_cast<int32_t>(from), end, &last);
    if (count > 0) {
      *m_lineCount += count;
      *m_lastLineEnd = m_base + 2 * last;
    }
  }

private:
  void AtUnit(int32_t i) const {
    if (i < 0) return;
    const int32_t u = m_view.Unit(i);
    const bool isBreak = u == 0x000A || (u == 0x000D && m_view.Unit(i + 1) != 0x000A);
    if (!isBreak) return;
    // The unit's own position, so that an odd window start never counts the
    // unit it lies in a second time.
    const int32_t where = LineClamp32(static_cast<int64_t>(m_base) + 2 * static_cast<int64_t>(i));
    if (where > *m_lastLineEnd) {
      *m_lastLineEnd = where;
      ++*m_lineCount;
    }
  }

  const CTextView& m_view;
  int32_t m_base;
  int32_t* m_lastLineEnd;
  int32_t* m_lineCount;
};
