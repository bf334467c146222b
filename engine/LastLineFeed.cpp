// Looks down for a line feed, remembering the last answer over one text.
#include "engine/LastLineFeed.h"

#include <algorithm>

#include "engine/TextScan.h"

namespace {

// Within [low, hi] the highest line feed is `found` (-1: none); when found is
// 0 or more, it is also the highest one at or below hi.
struct CRemembered {
  bool valid = false;
  const char16_t* data = nullptr;
  int32_t units = 0;
  bool extraLineFeed = false;
  uint32_t stamp = 0;
  uint32_t generation = 0;
  int32_t low = 0;
  int32_t hi = 0;
  int32_t found = -1;
};

CRemembered g_last;

// The highest index in [lo, hi] with a line feed, or -1; hi < view.Size().
int32_t ScanDown(const CTextView& view, int32_t lo, int32_t hi) {
  int32_t i = hi;
  if (i >= view.units && i >= lo) {
    if (view.extraLineFeed) return i;  // only index `units` lies past the real units
    --i;
  }
  for (; i >= lo; --i)
    if (view.data[i] == 0x000A) return i;
  return -1;
}

bool SameText(const CTextView& view, uint32_t stamp) {
  return g_last.valid && stamp != 0 && g_last.stamp == stamp && g_last.generation == ScanTextGeneration() &&
         g_last.data == view.data && g_last.units == view.units && g_last.extraLineFeed == view.extraLineFeed;
}

}  // namespace

int32_t LastLineFeed(const CTextView& view, int32_t lo, int32_t hi) {
  lo = std::max(lo, 0);
  hi = std::min(hi, view.Size() - 1);
  if (lo > hi) return -1;
  const uint32_t stamp = ScanScopeStamp();
  if (!g_bFastScan || stamp == 0) return ScanDown(view, lo, hi);

  if (!SameText(view, stamp)) {
    const int32_t i = ScanDown(view, lo, hi);
    g_last = {true, view.data, view.units, view.extraLineFeed, stamp, ScanTextGeneration(), i >= 0 ? i : lo, hi, i};
    return i;
  }
  CRemembered& m = g_last;
  if (hi < m.hi) {
    // Lower than remembered: known only when the remembered one lies below hi.
    if (m.found >= 0 && m.found <= hi) return m.found >= lo ? m.found : -1;
    if (m.found < 0 && lo >= m.low) return -1;  // none in [low, remembered hi]
    return ScanDown(view, lo, hi);
  }
  // The units above the remembered range first.
  const int32_t i = ScanDown(view, std::max(lo, m.hi + 1), hi);
  if (i >= 0) {
    m.low = m.found = i;
    m.hi = hi;
    return i;
  }
  if (lo > m.hi) return -1;  // a gap between the two ranges: keep what is remembered
  m.hi = hi;
  if (m.found >= 0) return m.found >= lo ? m.found : -1;
  if (lo >= m.low) return -1;
  const int32_t below = ScanDown(view, lo, m.low - 1);
  m.low = below >= 0 ? below : lo;
  m.found = below;
  return below;
}
