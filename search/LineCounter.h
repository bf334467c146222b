// The searcher's line counting: every line break the scan passes is counted
// once, a CR LF pair as one, so that each hit knows its line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/TextScan.h"
#include "engine/TextView.h"
#include "search/SearcherSkips.h"

inline int32_t LineClamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A search from the start of the text counts a line break in its first unit
// at once (unless it begins a CR LF pair or a pair of the same unit); the
// counter below never counts position 0.
inline void CountLeadingBreak(const char16_t* buf, int32_t bytes, int32_t* lineCount) {
  if (bytes <= 2) return;
  const char16_t u0 = buf[0];
  const char16_t u1 = buf[1];
  if ((u0 == 0x000D || u0 == 0x000A) && u1 != u0 && u1 != 0x000A) ++*lineCount;
}

// Counts the line break that holds byte position p, once per unit: LF, or a CR
// that no LF follows (a CR LF pair counts at its LF).
class CLineCounter {
public:
  // `tally` (may be null) holds what the literal scan has counted on its way.
  CLineCounter(const CTextView& view, int32_t base, int32_t* lastLineEnd, int32_t* lineCount, CLineTally* tally = nullptr)
      : m_view(view), m_base(base), m_lastLineEnd(lastLineEnd), m_lineCount(lineCount), m_tally(tally) {}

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
    int32_t count = 0;
    if (!FromTally(static_cast<int32_t>(from), end, &count, &last)) {
      count = CountLineBreaksNear(m_view, static_cast<int32_t>(from), end, &last);
    }
    if (count > 0) {
      *m_lineCount += count;
      *m_lastLineEnd = m_base + 2 * last;
    }
  }

  // A hit accepted at byte `start`: the positions from scanStart (of its
  // parity) below start are counted, and scanStart moves past them.
  void UpToHit(int32_t& scanStart, int32_t start) const {
    if (scanStart >= start) return;
    const int64_t positions = (int64_t{start} - scanStart + 1) / 2;
    Units(scanStart / 2, LineClamp32(int64_t{scanStart / 2} + positions));
    scanStart = LineClamp32(int64_t{scanStart} + 2 * positions);
  }

private:
  // The breaks among [from, end) worked out from the tally, where it covers
  // most of that stretch: only the units where the two differ are read again.
  // What is left of the tally beyond `end` stays for the next stretch.
  bool FromTally(int32_t from, int32_t end, int32_t* count, int32_t* last) const {
    CLineTally* t = m_tally;
    if (t == nullptr || from < t->from || from >= t->to) return false;
    const int64_t reread = int64_t{from} - t->from + std::abs(int64_t{t->to} - end);
    if (reread >= int64_t{end} - from) return false;
    int32_t ignored = -1;
    int32_t c = t->count - CountLineBreaksNear(m_view, t->from, from, &ignored);
    int32_t lastBeyond = -1;
    const int32_t covered = std::min(end, t->to);
    if (end <= t->to) {
      const int32_t rest = CountLineBreaksNear(m_view, end, t->to, &ignored);
      c -= rest;
      *t = CLineTally{end, t->to, rest};
    } else {
      c += CountLineBreaksNear(m_view, t->to, end, &lastBeyond);
      *t = CLineTally{};
    }
    *count = c;
    *last = lastBeyond >= 0 ? lastBeyond : (c > 0 ? LastLineBreak(m_view, from, covered) : -1);
    return true;
  }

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
  CLineTally* m_tally;
};
