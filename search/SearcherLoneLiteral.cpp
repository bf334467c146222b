// A chain that is one plain literal, searched from the buffer's start: its hit
// is the literal's first match, which the literal scan finds directly. The
// scan would step its window over the text before it and then place the
// literal there; the outcome (the hit, the line count and the node's state)
// is the same, without the stepping.
#include <cstdint>

#include "engine/Match.h"
#include "engine/TextScan.h"
#include "engine/TextView.h"
#include "search/LineCounter.h"
#include "search/SearcherSkips.h"
#include "search/UnicodeSearcher.h"

bool CUnicodeSearcher::QuickLoneLiteral(const char16_t* buf, int32_t bytes, int32_t* lastLineEnd, int32_t* lineCount,
                                        int32_t& result) {
  CUnicodeExpression* p = head;
  const int32_t units = bytes / 2;
  const auto m = static_cast<int64_t>(p->chars.size());
  const CTextView view(buf, units);
  CLineTally tally;
  const int32_t at = NextLiteralUnit(view, p->chars, 0, &tally);
  if (at == INT32_MAX || int64_t{at} + m > units) return false;  // no hit: the full way says so

  CountLeadingBreak(buf, bytes, lineCount);
  const CLineCounter lines(view, 0, lastLineEnd, lineCount, &tally);
  lines.Units(0, at);

  // The node as the matcher leaves a literal it placed once.
  ResetMatchState();
  p->repeatCount = 1;
  p->matchText.assign(buf + at, static_cast<size_t>(m));
  p->matchStart = 2 * at;
  p->matchEnd = static_cast<int32_t>(2 * (int64_t{at} + m) - 1);
  stateClean = false;
  hitStart = 2 * at;
  bufferBytes = bytes;
  buffer = buf;
  g_nScanStart = 2 * at;
  result = p->matchEnd + 1;
  return true;
}
