// The attempt of a chain that is one set, placed forward from the window's
// start: the matcher would try each position in turn, widening the room by
// one byte per failed one, and take the first run long enough. Here that run
// is found directly from the set's tables.
#include <algorithm>
#include <cstdint>

#include "engine/Escape.h"
#include "engine/Match.h"
#include "engine/TextScan.h"
#include "engine/TextView.h"
#include "search/LineCounter.h"
#include "search/SearcherQuickRun.h"
#include "search/UnicodeSearcher.h"

bool CUnicodeSearcher::WorkOutLoneSet() {
  // The chain's shape is fixed once compiled (only a line start's counts change).
  const CUnicodeExpression* p = head;
  scanCache.loneSetKnown = true;
  return scanCache.loneSet = p != nullptr && p->next == nullptr && p->prev == nullptr && firstToMatch == p && p->isSet &&
         p->alternative == nullptr && p->origOp != u'^' && p->origOp != u'$' && (p->anyChar || !p->chars.empty());
}

int CUnicodeSearcher::TakeLoneSetRun(const CTextView& view, int32_t count) {
  CUnicodeExpression* p = head;
  const int64_t s0 = g_nScanStart;
  const int64_t e0 = g_nScanEnd;
  const int64_t wanted = std::max(p->minCount, 1);
  const int64_t maxCount = p->maxCount;
  // Odd starts and rooms beyond the text are left to the matcher.
  if (s0 < 0 || s0 % 2 != 0 || e0 <= s0 || e0 > count || maxCount < wanted) return -1;

  const bool wildcard = p->anyChar && p->chars.empty();
  const bool fold = !g_bCaseSensitive;
  if (!wildcard && (scanCache.setNode != p || scanCache.setFold != fold)) PrepareSetTables(p, fold);
  const bool stopAtLineEnd = p->stopAtLineEnd != 0;
  // As the matcher's membership test, from the tables the scan keeps.
  auto member = [&](int32_t unit) {
    if (unit < 0) return false;
    if (wildcard) return !(stopAtLineEnd && (unit <= 0x0008 || unit == 0x000A || unit == 0x000D));
    if (unit < 256) return scanCache.setLow[static_cast<size_t>(unit)] != 0;
    auto u = static_cast<char16_t>(unit);
    if (fold) u = FoldCase(u);
    return (scanCache.setMembers[u / 64] >> (u % 64) & 1) != 0;
  };
  const int32_t size = view.Size();
  auto nextMember = [&](int64_t from) -> int64_t {
    // The next member is often close by: a few units are looked at before a
    // scan is set up.
    const int64_t near = std::min<int64_t>(from + 4, view.units);
    for (; from < near; ++from)
      if (member(view.data[from])) return from;
    if (!wildcard) return NextSetUnit(view, p, static_cast<int32_t>(from));
    for (int64_t c = from; c < size; ++c)
      if (member(view.Unit(static_cast<int32_t>(c)))) return c;
    return INT32_MAX;
  };
  // The first unit from s0 on where a run of the wanted length begins.
  // Positions before it fail, whatever their room: runs too short are
  // passed over whole, as none that begins inside them is longer. It is
  // remembered for the Search, so that attempts the matcher makes after
  // this one do not scan the same text again.
  const int64_t from = s0 / 2;
  int64_t c = loneRunAt;
  if (!(loneRunFrom >= 0 && from >= loneRunFrom && from <= loneRunAt)) {
    c = from;
    for (;;) {
      c = nextMember(c);
      if (c >= size) {
        c = INT32_MAX;
        break;
      }
      int64_t run = 0;
      while (run < wanted && member(view.Unit(static_cast<int32_t>(c + run)))) ++run;
      if (run >= wanted) break;
      c += run;  // a member begins it: run >= 1
    }
    loneRunFrom = from;
    loneRunAt = c;
  }
  // Each position before g fails and widens the room by one byte.
  const int64_t g = c >= size ? INT64_MAX : 2 * c;
  const int64_t e = c >= size ? count : std::min(e0 + (g - s0) / 2, int64_t{count});
  if (g >= e) {
    // The attempt ends before g: every position it tries fails, and the
    // last one leaves its span.
    if (PlaceRefusedLoneSet(p, view, count)) return 0;
    if (p->minCount == 0) p->matchStart = p->matchEnd = -2;
    return 0;
  }
  const int64_t cap = std::min(maxCount, (e - g) / 2);
  int64_t k = 0;
  if (c + cap <= view.units) {
    const char16_t* units = view.data + c;
    while (k < cap && member(units[k])) ++k;
  } else {
    while (k < cap && member(view.Unit(static_cast<int32_t>(c + k)))) ++k;
  }
  // A run cut short by the room: the matcher's state after refusing it is
  // left to the matcher.
  if (k < wanted) return -1;
  p->repeatCount = static_cast<int32_t>(k);
  if (c + k <= view.units) {
    SetRunText(p->matchText, view.data + c, static_cast<size_t>(k));
  } else {
    p->matchText.clear();
    for (int64_t j = 0; j < k; ++j) p->matchText.push_back(static_cast<char16_t>(view.Unit(static_cast<int32_t>(c + j))));
  }
  p->matchStart = static_cast<int32_t>(g);
  p->matchEnd = static_cast<int32_t>(g + 2 * k - 1);
  return 1;
}

CUnicodeSearcher::ELoneSetRun CUnicodeSearcher::TakeLoneSetRuns(const CTextView& view, int32_t count, int32_t window,
                                                                int32_t& lineUnitsTo, bool firstRefused) {
  for (bool refused = firstRefused;; refused = false) {
    if (!refused) {
      const int placed = TakeLoneSetRun(view, count);
      if (placed < 0) return ELoneSetRun::kUndecided;
      // Validate of a run that took units: only the conditions can refuse it.
      if (placed > 0 && (constraints.empty() || CheckConstraints())) return ELoneSetRun::kTaken;
    }
    // No run in reach, or one refused by a condition: the window moves on.
    const int32_t old = g_nScanStart;
    const int32_t step = Advance(head, count);
    hitStart = step;
    lineUnitsTo = static_cast<int32_t>(std::min<int64_t>(int64_t{old / 2} + (int64_t{step} + 1) / 2, INT32_MAX));
    ResetMatch(head, true);
    stateClean = true;
    if (g_nScanStart >= count) return ELoneSetRun::kEnd;
    g_nScanEnd = static_cast<int32_t>(std::min<int64_t>(int64_t{g_nScanStart} + window, count));
  }
}

bool CUnicodeSearcher::SearchLoneSet(const char16_t* buf, int32_t bytes, int32_t base, int32_t* lastLineEnd,
                                     int32_t* lineCount, int32_t& result) {
  // As Search does up to its first attempt; such a chain has no anchor, so
  // nothing follows the text and the plan never changes.
  const int32_t savedLineEnd = *lastLineEnd;
  const int32_t savedLineCount = *lineCount;
  // The first attempt's run, refused by the conditions on the quick way, is
  // still in the node as that attempt leaves it: the scan goes on from there.
  const bool resume = refusedRunAt != nullptr && !stateClean && head->matchStart >= 0 &&
                      refusedRunAt == buf + head->matchStart / 2 && head->repeatCount == refusedRunUnits;
  if (!resume) ResetMatchState();
  hitStart = 0;
  bufferBytes = bytes;
  buffer = buf;
  const int32_t len = bytes;
  if (base == 0) CountLeadingBreak(buf, len, lineCount);
  const CTextView view(buf, bytes / 2);
  g_nScanStart = 0;
  int32_t window = WindowLength();
  if (window < 32767) window *= 2;
  g_nScanEnd = std::min(window, len);

  int32_t to = 0;
  if (resume) {
    loneRunFrom = 0;  // as the attempt that found the run left them
    loneRunAt = refusedRunAt - buf;
  }
  const ELoneSetRun outcome = TakeLoneSetRuns(view, len, window, to, resume);
  if (outcome == ELoneSetRun::kUndecided) {
    // Search starts again from the buffer's start and comes the same way.
    *lastLineEnd = savedLineEnd;
    *lineCount = savedLineCount;
    return false;
  }
  const CLineCounter lines(view, base, lastLineEnd, lineCount);
  lines.Units(0, to);
  if (outcome == ELoneSetRun::kEnd) {
    result = -1;
    return true;
  }
  // Accepted, as at the end of Search.
  const int32_t start = head->matchStart;
  hitStart = start;
  lines.UpToHit(g_nScanStart, start);
  stateClean = false;
  result = head->matchEnd + 1;
  return true;
}

void CUnicodeSearcher::PrepareQuickLone(bool fold) {
  const CUnicodeExpression* p = head;
  CQuickLone& q = quickLone;
  q.ready = false;  // until complete
  q.wildcard = p->anyChar && p->chars.empty();
  if (!q.wildcard && (scanCache.setNode != p || scanCache.setFold != fold)) PrepareSetTables(p, fold);
  const bool stopAtLineEnd = p->stopAtLineEnd != 0;
  for (int32_t u = 0; u < 256; ++u) {
    q.low[static_cast<size_t>(u)] = q.wildcard ? !(stopAtLineEnd && (u <= 0x0008 || u == 0x000A || u == 0x000D))
                                               : scanCache.setLow[static_cast<size_t>(u)] != 0;
  }
  q.wanted = std::max(p->minCount, 1);
  q.maxCount = p->maxCount;
  q.window = WindowLength();
  if (q.window < 32767) q.window *= 2;
  q.fold = fold;
  q.node = p;
  q.ready = true;
}

void CUnicodeSearcher::PrepareQuickLoneOnce() {
  const bool fold = !g_bCaseSensitive;
  if (!quickLone.ready || quickLone.node != head || quickLone.fold != fold) PrepareQuickLone(fold);
}

bool CUnicodeSearcher::QuickLoneRun(const char16_t* buf, int32_t bytes, int32_t* lastLineEnd, int32_t* lineCount,
                                    int32_t& result) {
  // Only the most common outcome is taken here: the first attempt takes a
  // run that begins a few units into the buffer. It is what SearchLoneSet
  // would find, written out for hits that follow each other closely (a
  // search that hits at every unit spends most of its time getting here).
  // Anything else goes the full way, which starts over; until the run is
  // accepted nothing is changed that Search would not set again.
  PrepareQuickLoneOnce();
  CQuickRun run;
  if (!FindQuickRun(buf, bytes, run)) return false;
  PlaceQuickRun(buf, run);
  if (!constraints.empty() && !CheckConstraints()) {
    loneRunFrom = 0;
    loneRunAt = run.c;
    refusedRunAt = buf + run.c;  // the full way goes on from this run
    refusedRunUnits = run.k;
    return false;
  }
  result = AcceptQuickRun(buf, bytes, run, lastLineEnd, lineCount);
  return true;
}

bool CUnicodeSearcher::QuickLoneRunsApply() {
  if (!g_bFastScan || head == nullptr || !IsLoneSetChain() || !constraints.empty()) return false;
  PrepareQuickLoneOnce();
  return true;
}
