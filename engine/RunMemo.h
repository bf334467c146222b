// How far a set's run of members reaches down (or up) from a unit, remembered
// per node for one text: backward (forward) placements of successive attempts
// start a little further on each time and would otherwise read the same run
// again.
#pragma once

#include <cstdint>

#include "TextScan.h"
#include "TextView.h"
#include "UnicodeExpression.h"

class CRunBelow {
public:
  // Members in a row among the units t, t - 1, ... down to unit 0, counted up
  // to cap (at least 1); isMember judges one unit (-1: none there).
  template <class IsMember>
  static int64_t Count(const CUnicodeExpression* p, const CTextView& b, int64_t t, int64_t cap, const IsMember& isMember);

private:
  // Units (lo, top] are members; with exact, unit lo is not one (or lo = -1).
  struct CMemo {
    const CUnicodeExpression* node = nullptr;
    const char16_t* data = nullptr;
    int32_t units = 0;
    bool extraLineFeed = false;
    int32_t caseSensitive = 0;
    uint32_t generation = 0;
    int64_t lo = 0;
    int64_t top = 0;
    bool exact = false;
    bool valid = false;
  };
  static CMemo& Slot(const CUnicodeExpression* p);
};

template <class IsMember>
int64_t CRunBelow::Count(const CUnicodeExpression* p, const CTextView& b, int64_t t, int64_t cap, const IsMember& isMember) {
  auto down = [&](int64_t from, int64_t stop, bool& exact) {  // first non-member index from `from` down, above stop
    int64_t i = from;
    while (i > stop && i >= 0 && isMember(b.Unit(static_cast<int32_t>(i)))) --i;
    exact = i < 0 || i > stop;
    return i < 0 ? -1 : i;
  };
  bool exact = false;
  if (ScanScopeStamp() == 0) {  // the text may change between calls: nothing is kept
    const int64_t lo = down(t, t - cap, exact);
    return t - lo;
  }
  CMemo& m = Slot(p);
  const uint32_t generation = ScanTextGeneration();
  const bool same = m.valid && m.node == p && m.data == b.data && m.units == b.units &&
                    m.extraLineFeed == b.extraLineFeed && m.caseSensitive == g_bCaseSensitive &&
                    m.generation == generation && t > m.lo && t - m.top <= cap;
  if (same && t > m.top) {
    // Units above the remembered top: the highest non-member among them, if any, is the new bound.
    for (int64_t i = m.top + 1; i <= t; ++i) {
      if (!isMember(b.Unit(static_cast<int32_t>(i)))) {
        m.lo = i;
        m.exact = true;
      }
    }
    m.top = t;
  } else if (!same) {
    m = CMemo{p, b.data, b.units, b.extraLineFeed, g_bCaseSensitive, generation, 0, t, false, true};
    m.lo = down(t, t - cap, exact);
    m.exact = exact;
  }
  if (!m.exact && t - m.lo < cap) {
    m.lo = down(m.lo, t - cap, exact);
    m.exact = exact;
  }
  return t - m.lo < cap ? t - m.lo : cap;
}

class CRunAbove {
public:
  // Members in a row among the units t, t + 1, ... counted up to cap (at
  // least 1, t at least 0); isMember judges one unit (-1: none there).
  template <class IsMember>
  static int64_t Count(const CUnicodeExpression* p, const CTextView& b, int64_t t, int64_t cap, const IsMember& isMember);

private:
  // Units [bottom, hi) are members; with exact, unit hi is not one.
  struct CMemo {
    const CUnicodeExpression* node = nullptr;
    const char16_t* data = nullptr;
    int32_t units = 0;
    bool extraLineFeed = false;
    int32_t caseSensitive = 0;
    uint32_t generation = 0;
    int64_t bottom = 0;
    int64_t hi = 0;
    bool exact = false;
    bool valid = false;
  };
  static CMemo& Slot(const CUnicodeExpression* p);
};

template <class IsMember>
int64_t CRunAbove::Count(const CUnicodeExpression* p, const CTextView& b, int64_t t, int64_t cap, const IsMember& isMember) {
  auto up = [&](int64_t from, int64_t stop, bool& exact) {  // first non-member index from `from` up, below stop
    int64_t i = from;
    while (i < stop && i <= b.Size() && isMember(b.Unit(static_cast<int32_t>(i)))) ++i;
    exact = i < stop;
    return i;
  };
  bool exact = false;
  if (ScanScopeStamp() == 0) return up(t, t + cap, exact) - t;  // the text may change between calls
  CMemo& m = Slot(p);
  const bool same = m.valid && m.node == p && m.data == b.data && m.units == b.units &&
                    m.extraLineFeed == b.extraLineFeed && m.caseSensitive == g_bCaseSensitive &&
                    m.generation == ScanTextGeneration() && t >= m.bottom && t <= m.hi;
  if (!same) {
    m = CMemo{p, b.data, b.units, b.extraLineFeed, g_bCaseSensitive, ScanTextGeneration(), t, t, false, true};
    m.hi = up(t, t + cap, exact);
    m.exact = exact;
  } else if (!m.exact && m.hi - t < cap) {
    m.hi = up(m.hi, t + cap, exact);
    m.exact = exact;
  }
  return m.hi - t < cap ? m.hi - t : cap;
}
