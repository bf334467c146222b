// The quick lone-set run, inline: QuickLoneRun is built from these steps, and
// FindHits takes hit after hit with them where nothing else can decide (a
// search for every character spends most of its time here).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Escape.h"
#include "engine/Match.h"
#include "search/LineCounter.h"
#include "search/UnicodeSearcher.h"

// The node's text set to a run of the buffer. Runs come by the million and
// fit the memory the text already has, so the general assign's checks for
// overlap and growth are left out where they cannot apply.
[[gnu::always_inline]] inline void SetRunText(std::u16string& text, const char16_t* from, size_t units) {
  if (units > text.capacity()) {
    text.assign(from, units);
    return;
  }
  if (units != text.size()) text.resize(units);
  char16_t* to = text.data();
  for (size_t i = 0; i < units; ++i) to[i] = from[i];
}

inline bool CUnicodeSearcher::FindQuickRun(const char16_t* buf, int32_t bytes, CQuickRun& run) const {
  const CQuickLone& q = quickLone;
  const int32_t units = bytes / 2;
  if (units < 1 || q.maxCount < q.wanted) return false;
  // As TakeLoneSetRun's membership test: the set's tables are those of this
  // node and case flag (PrepareQuickLone saw to that).
  const uint64_t* high = scanCache.setMembers.data();
  auto member = [&](char16_t u) {
    if (u < 256) return q.low[u] != 0;
    if (q.wildcard) return true;
    if (q.fold) u = FoldCase(u);
    return (high[u / 64] >> (u % 64) & 1) != 0;
  };

  constexpr int64_t kNear = 8;
  int64_t c = 0;
  const int64_t near = std::min<int64_t>(kNear, units);
  while (c < near && !member(buf[c])) ++c;
  if (c >= near) return false;
  const int64_t e0 = std::min(q.window, bytes);
  // As TakeLoneSetRun: each failed position before c widens the room by a byte.
  const int64_t g = 2 * c;
  const int64_t e = std::min(e0 + c, int64_t{bytes});
  if (e0 <= 0 || g >= e) return false;
  const int64_t cap = std::min({q.maxCount, (e - g) / 2, units - c});
  int64_t k = 0;
  while (k < cap && member(buf[c + k])) ++k;
  if (k < q.wanted) return false;  // a short run is passed over the full way
  run = {c, k, e0};
  return true;
}

inline void CUnicodeSearcher::PlaceQuickRun(const char16_t* buf, const CQuickRun& run) {
  // The node as the matcher leaves it for this run (every field ClearState
  // resets is set again).
  CUnicodeExpression* p = head;
  stateClean = false;
  p->repeatCount = static_cast<int32_t>(run.k);
  SetRunText(p->matchText, buf + run.c, static_cast<size_t>(run.k));
  p->matchStart = static_cast<int32_t>(2 * run.c);
  p->matchEnd = static_cast<int32_t>(2 * (run.c + run.k) - 1);
  g_nScanStart = 0;
  g_nScanEnd = static_cast<int32_t>(run.e0);
}

inline int32_t CUnicodeSearcher::AcceptQuickRun(const char16_t* buf, int32_t bytes, const CQuickRun& run,
                                                int32_t* lastLineEnd, int32_t* lineCount) {
  hitStart = static_cast<int32_t>(2 * run.c);
  bufferBytes = bytes;
  buffer = buf;
  loneRunFrom = 0;
  loneRunAt = run.c;
  CountLeadingBreak(buf, bytes, lineCount);
  if (run.c > 0) {
    const CTextView view(buf, bytes / 2);
    CLineCounter(view, 0, lastLineEnd, lineCount).UpToHit(g_nScanStart, hitStart);
  }
  return head->matchEnd + 1;
}

inline int32_t CUnicodeSearcher::NextQuickLoneRun(const char16_t* buf, int32_t bytes, int32_t* lastLineEnd,
                                                  int32_t* lineCount) {
  if (buf == nullptr || bytes < 2) return -1;
  bytes &= ~1;
  CQuickRun run;
  if (!FindQuickRun(buf, bytes, run)) return -1;
  refusedRunAt = nullptr;  // as SearchOn
  PlaceQuickRun(buf, run);
  return AcceptQuickRun(buf, bytes, run, lastLineEnd, lineCount);
}
