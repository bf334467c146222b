// The searcher's scan: moving a window through the buffer, asking the matcher
// to place the chain inside it, checking candidates (contiguity, conditions,
// anchors at the two ends) and counting the line breaks the window passes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/GroupScan.h"
#include "engine/Escape.h"
#include "engine/Match.h"
#include "engine/TextScan.h"
#include "engine/TextView.h"
#include "search/LineCounter.h"
#include "search/SearcherSkips.h"
#include "search/UnicodeSearcher.h"

namespace {

// The end-of-text line feed and the end anchors are handled only below this size.
constexpr int32_t kEndOfTextLimit = 102400;

bool IsAnchor(const CUnicodeExpression* node) { return node->origOp == u'^' || node->origOp == u'$'; }

// "^^" and "$$": an anchor whose source holds the doubled operator.
bool IsFileAnchor(const CUnicodeExpression* node, char16_t op) {
  return node->origOp == op && node->source.size() == 2;
}

// The match order's first node is a plain literal: then an attempt can only
// succeed in a window that holds the whole literal at a position the forward
// placement tries, and the windows before it can be passed over without
// matching (each would fail at its first node and change nothing but the
// window and the line count).
bool IsPlainLiteral(const CUnicodeExpression* plan) {
  return plan != nullptr && !plan->isSet && plan->op == 0 && plan->origOp == 0 && plan->alternative == nullptr &&
         !plan->chars.empty() && plan->minCount == 1 && plan->maxCount == 1 && plan->chars.size() < 0x10000000u;
}

// A group of literal alternatives placed first that must take a repetition:
// as with a plain literal, an attempt fails in a window where none of its
// alternatives fits whole (see CGroupScan for the alternatives it takes).
bool IsPlainGroup(const CUnicodeExpression* plan) {
  return plan != nullptr && !plan->isSet && plan->alternative != nullptr && plan->minCount >= 1 && !IsAnchor(plan);
}

// A searcher whose whole chain is one plain literal, without conditions.
bool IsLoneLiteral(const CUnicodeSearcher* searcher) {
  const CUnicodeExpression* head = searcher->head;
  return head != nullptr && head->next == nullptr && searcher->firstToMatch == head && IsPlainLiteral(head) &&
         searcher->constraints.empty();
}

// A set that must take at least one unit where it is placed first: an attempt
// fails, and Advance steps by one unit, wherever no member lies in reach.
bool IsPlainSet(const CUnicodeExpression* plan) {
  return plan != nullptr && plan->isSet && !plan->anyChar && plan->minCount > 0 && plan->origOp != u'^' &&
         plan->origOp != u'$';
}

// A line end, or a line start away from the text start (which must take a
// line break), placed first is placed as a set of the line breaks is, only
// without the start filter: where no line break lies in reach, the attempt
// fails at it as at a plain set. (At the text start a line start may take
// nothing: its minimum count is 0 there.)
bool IsLineBreakPlan(const CUnicodeExpression* plan) {
  return plan != nullptr && plan->isSet && !plan->anyChar && plan->minCount > 0 &&
         (plan->origOp == u'$' || plan->origOp == u'^');
}

// Candidates up to this many units are compared with a condition's literal
// directly: for a word, setting up a scan costs more than the comparing.
constexpr size_t kShortCandidate = 32;

// Whether `literal` (folded as compiled) occurs in text, compared as the
// literal scan compares.
bool HoldsLiteral(const std::u16string& text, const std::u16string& literal) {
  const size_t n = literal.size();
  if (n == 0 || n > text.size()) return false;
  const bool fold = !g_bCaseSensitive;
  if (n == 1) {
    // One unit (a common condition): as below, without the second loop.
    const char16_t only = literal[0];
    const char16_t lower = fold && only >= u'A' && only <= u'Z' ? static_cast<char16_t>(only + (u'a' - u'A')) : only;
    for (const char16_t u : text) {
      if (u == only || u == lower) return true;
      if (fold && u >= 0x80 && FoldCase(u) == only) return true;
    }
    return false;
  }
  auto same = [fold](char16_t expected, char16_t u) {
    if (fold) u = u < 0x80 ? (u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - (u'a' - u'A')) : u) : FoldCase(u);
    return u == expected;
  };
  // The units that may be the literal's first: itself, its small letter when
  // folding, and (folded through the platform's table) any unit from 0x80 on.
  const char16_t first = literal[0];
  const char16_t small = fold && first >= u'A' && first <= u'Z' ? static_cast<char16_t>(first + (u'a' - u'A')) : first;
  for (size_t at = 0; at + n <= text.size(); ++at) {
    const char16_t u = text[at];
    if (u != first && u != small && (!fold || u < 0x80)) continue;
    size_t k = 0;
    while (k < n && same(literal[k], text[at + k])) ++k;
    if (k == n) return true;
  }
  return false;
}

}  // namespace

bool CUnicodeSearcher::WorkOutLoneLiteral() {
  // With no line break in the literal, the line breaks counted before its
  // hit are exactly those before its first unit.
  bool plain = IsLoneLiteral(this);
  for (size_t i = 0; plain && i < head->chars.size(); ++i) plain = head->chars[i] != 0x000A && head->chars[i] != 0x000D;
  scanCache.loneLiteralKnown = true;
  return scanCache.loneLiteral = plain;
}

int32_t CUnicodeSearcher::WorkOutWindow() {
  // Only the head's counts change after compiling (line starts); the other
  // nodes' lengths are fixed.
  scanCache.window = MaxMatchLength(head);
  scanCache.windowMaxCount = head->maxCount;
  scanCache.windowKnown = true;
  return scanCache.window;
}

int32_t CUnicodeSearcher::Search(const char16_t* buf, int32_t bytes, int32_t remainingBytes, int32_t offset,
                                 int32_t offset2, int32_t* lastLineEnd, int32_t* lineCount) {
  refusedRunAt = nullptr;
  int32_t found = -1;
  if (offset == 0 && offset2 == 0 && TryQuickSearch(buf, bytes, lastLineEnd, lineCount, found)) return found;
  return SearchScoped(buf, bytes, remainingBytes, offset, offset2, lastLineEnd, lineCount);
}

int32_t CUnicodeSearcher::SearchScoped(const char16_t* buf, int32_t bytes, int32_t remainingBytes, int32_t offset,
                                       int32_t offset2, int32_t* lastLineEnd, int32_t* lineCount) {
  const CScanMemoScope memo;  // this buffer stays as it is until Search returns
  int32_t ownLastLineEnd = 0;
  int32_t ownLineCount = 0;
  if (lastLineEnd == nullptr) lastLineEnd = &ownLastLineEnd;
  if (lineCount == nullptr) lineCount = &ownLineCount;
  if (buf == nullptr || bytes < 0) bytes = 0;
  bytes &= ~1;  // whole units only
  const int32_t base = LineClamp32(static_cast<int64_t>(offset) + offset2);

  // A chain of one set seldom needs the whole scan. Kept apart from it, so
  // that a search with a hit at every unit does not pay for setting up the
  // scan's frame each time.
  if (g_bFastScan && head != nullptr && IsLoneSetChain()) {
    loneRunFrom = -1;  // another buffer, or another text in it
    int32_t found = -1;
    if (SearchLoneSet(buf, bytes, base, lastLineEnd, lineCount, found)) return found;
  }
  return SearchChain(buf, bytes, remainingBytes, base, lastLineEnd, lineCount);
}

int32_t CUnicodeSearcher::SearchChain(const char16_t* buf, int32_t bytes, int32_t remainingBytes, int32_t base,
                                      int32_t* lastLineEnd, int32_t* lineCount) {
  CUnicodeExpression* plan = firstToMatch;
  ResetMatchState();
  hitStart = 0;
  bufferBytes = bytes;
  buffer = buf;
  char16_t startKind = 0;
  if (head == nullptr) return -1;  // built without a search text
  int32_t len = bytes;

  int32_t literalAt = -1;  // next unit where a literal plan matches (INT32_MAX: none); -1 unknown
  int32_t setAt = -1;      // likewise, the next unit a set plan accepts
  int32_t setRunAt = -1;   // likewise, the next unit that begins a run of its minimum count
  auto makeInnerLineStart = [&] {
    literalAt = -1;
    setAt = -1;
    setRunAt = -1;
    // Away from the start of the text a line start must consume a line break.
    head->minCount = 2;
    head->maxCount = 4;
    head->op = u'?';
    plan = firstToMatch = BuildMatchOrder(head);
  };

  // Start of text.
  if (base == 0) CountLeadingBreak(buf, len, lineCount);
  if (base == 0 || base == 2) {
    startKind = head->origOp;
    if (startKind == u'^') {
      head->op = u'*';
      head->minCount = 0;
      plan = firstToMatch = BuildMatchOrder(head);
    }
  } else if (head->origOp == u'^') {
    makeInnerLineStart();
  }

  // End of text: a line end anchor sees one line feed after the text. It is
  // supplied by the view; nothing is written after the caller's buffer.
  bool extraLineFeed = false;
  if (remainingBytes < kEndOfTextLimit && lastNode->origOp == u'$') {
    extraLineFeed = true;
    len += 2;
  }
  const CTextView view(buf, bytes / 2, extraLineFeed);
  CLineTally tally;  // line breaks that the literal plan's scan passed
  const CLineCounter lines(view, base, lastLineEnd, lineCount, &tally);

  if (plan == nullptr) return -1;

  g_nScanStart = 0;
  int32_t window = WindowLength();
  if (window < 32767) window *= 2;
  g_nScanEnd = std::min(window, len);

  // A group plan is passed over as a literal of its shortest alternative
  // that occurs where any alternative does (see IsPlainGroup).
  CGroupScan groupScan;
  const CUnicodeExpression* groupScanned = nullptr;
  bool groupUsable = false;
  auto literalLike = [&] {
    if (IsPlainLiteral(plan)) return true;
    if (!IsPlainGroup(plan)) return false;
    if (groupScanned != plan) {
      groupScanned = plan;
      groupUsable = groupScan.Build(plan);
    }
    return groupUsable;
  };
  auto planUnits = [&] {
    return plan->alternative != nullptr ? int64_t{groupScan.Shortest()} : static_cast<int64_t>(plan->chars.size());
  };
  // Whether the window now set can place the literal plan (see IsPlainLiteral).
  auto windowHoldsLiteral = [&] {
    const int64_t units = planUnits();
    const int64_t room = int64_t{g_nScanEnd} - 2 * units - g_nScanStart;
    if (room < 0) return false;
    if (literalAt < g_nScanStart / 2) {
      literalAt = plan->alternative != nullptr ? groupScan.Next(view, g_nScanStart / 2)
                                               : NextLiteralUnit(view, plan->chars, g_nScanStart / 2, &tally);
    }
    return literalAt <= int64_t{g_nScanStart / 2} + room / 2;
  };
  // Moves the window on as Advance does after failed attempts, over every
  // window that cannot place the literal plan, and counts their line breaks
  // at once. True when the scan has reached the end of the buffer.
  auto passOverWindows = [&] {
    const int64_t longest = LongestPossible(plan, false);
    const int32_t firstUnit = g_nScanStart / 2;
    int32_t unitEnd = firstUnit;
    bool atEnd = false;
    // Where full windows follow each other, each failed one moves the start
    // by window - longest (even): jump over those that end well before the
    // literal's next match (or the text's end) in one step.
    const int64_t stride = int64_t{window} - longest;
    if (stride > 0 && stride % 2 == 0 && g_nScanEnd == int64_t{g_nScanStart} + window) {
      const int64_t units = planUnits();
      const int64_t target = literalAt == INT32_MAX ? INT64_MAX : 2 * int64_t{literalAt} - 4;
      int64_t k = (int64_t{len} - window - g_nScanStart) / stride;  // windows that stay full
      if (target != INT64_MAX) k = std::min(k, (target - (window - 2 * units) - g_nScanStart) / stride);
      if (k > 1) {
        --k;  // the last full window is stepped one by one below
        const int32_t old = g_nScanStart;
        g_nScanStart = LineClamp32(int64_t{old} + k * stride);
        g_nScanEnd = LineClamp32(int64_t{g_nScanStart} + window);
        hitStart = static_cast<int32_t>(stride);
        unitEnd = LineClamp32(int64_t{old / 2} + k * stride / 2);
      }
    }
    do {
      const int32_t old = g_nScanStart;
      int64_t cand = int64_t{g_nScanEnd} - longest;
      if (cand <= old) cand = int64_t{old} + longest;
      if (cand < 0) cand = g_nScanEnd;
      cand = std::min<int64_t>(cand, len);
      if (cand <= old) cand = cand + 1;
      g_nScanStart = LineClamp32(cand);
      const int32_t step = g_nScanStart - old;
      hitStart = step;
      unitEnd = std::max(unitEnd, LineClamp32(int64_t{old / 2} + (int64_t{step} + 1) / 2));
      if (g_nScanStart >= len) {
        atEnd = true;
        break;
      }
      g_nScanEnd = std::min(LineClamp32(static_cast<int64_t>(g_nScanStart) + window), len);
    } while (!windowHoldsLiteral());
    lines.Units(firstUnit, unitEnd);
    return atEnd;
  };

  // Whether an attempt in the window now set could place the set plan (see
  // IsPlainSet): its room may grow to twice the window for a trailing set.
  auto windowMayHoldSet = [&] {
    if (setAt < g_nScanStart / 2) setAt = NextSetUnit(view, plan, g_nScanStart / 2);
    if (setAt == INT32_MAX) return false;
    const int64_t reach = std::min<int64_t>(len, 2 * int64_t{g_nScanEnd} - g_nScanStart);
    return 2 * int64_t{setAt} <= reach;
  };
  // Whether an attempt in the window now set could place a lone set plan
  // (see IsPlainSet), which needs a run of its minimum count of members.
  // Runs too short are passed over whole: none begins inside them either.
  auto windowMayHoldSetRun = [&] {
    if (setRunAt < g_nScanStart / 2) {
      const int64_t wanted = std::max(plan->minCount, 1);
      int32_t c = NextSetUnit(view, plan, g_nScanStart / 2);
      while (c != INT32_MAX) {
        const int64_t run = SetMembersFrom(plan, view, c, wanted);
        if (run >= wanted) break;
        c = NextSetUnit(view, plan, LineClamp32(int64_t{c} + std::max<int64_t>(run, 1)));
      }
      setRunAt = c;
    }
    if (setRunAt == INT32_MAX) return false;
    const int64_t reach = std::min<int64_t>(len, 2 * int64_t{g_nScanEnd} - g_nScanStart);
    return 2 * int64_t{setRunAt} <= reach;
  };
  // Steps the window as Advance does after a failed set attempt, over every
  // window that cannot place the set plan, counting their line breaks at once.
  // True when the scan has reached the end of the buffer.
  auto passOverSetWindows = [&] {
    const int32_t firstUnit = g_nScanStart / 2;
    int32_t unitEnd = firstUnit;
    bool atEnd = false;
    do {
      const int32_t old = g_nScanStart;
      int64_t next = std::min<int64_t>(int64_t{old} + 2, len);
      if (next <= old) next = next + 1;
      g_nScanStart = LineClamp32(next);
      const int32_t step = g_nScanStart - old;
      hitStart = step;
      unitEnd = std::max(unitEnd, LineClamp32(int64_t{old / 2} + (int64_t{step} + 1) / 2));
      if (g_nScanStart >= len) {
        atEnd = true;
        break;
      }
      g_nScanEnd = std::min(LineClamp32(static_cast<int64_t>(g_nScanStart) + window), len);
    } while (!windowMayHoldSet());
    lines.Units(firstUnit, unitEnd);
    return atEnd;
  };

  // An attempt places every node of the match order, so none can succeed
  // while a plain literal of the chain occurs nowhere in the buffer. Then only
  // the plan is placed: where it lies decides where Advance goes on. That
  // holds where the head comes after such a literal in the order (or is the
  // plan), as Advance also reads the head's place.
  const CUnicodeExpression* doomedPlan = nullptr;
  bool doomed = false;
  auto attemptIsDoomed = [&] {
    if (plan != doomedPlan) {
      doomedPlan = plan;
      doomed = false;
      int checked = 0;
      for (const CUnicodeExpression* q = plan->nextInOrder; q != nullptr && checked < 16; q = q->nextInOrder) {
        if (q == head) break;
        if (!IsPlainLiteral(q)) continue;
        ++checked;
        if (NextLiteralUnit(view, q->chars, 0) == INT32_MAX) {
          doomed = true;
          break;
        }
      }
    }
    return doomed;
  };
  // Where the forward placement of the plan may begin. For a literal plan
  // whose next match is known, the positions before it (of the window start's
  // parity) would each fail and leave nothing behind: it begins there. Nothing
  // is placed yet, so the plan's room starts at the window start.
  auto planStart = [&]() -> int32_t {
    if (!g_bFastScan || !IsPlainLiteral(plan) || literalAt < 0 || literalAt == INT32_MAX) return -1;
    const int32_t s = g_nScanStart;
    if (s < 0 || literalAt < s / 2) return -1;
    return LineClamp32(int64_t{s} + 2 * (int64_t{literalAt} - s / 2));
  };
  // MatchNode for the plan alone.
  auto placePlanOnly = [&] {
    struct CRestore {
      CUnicodeExpression* node;
      CUnicodeExpression* following;
      ~CRestore() { node->nextInOrder = following; }
    } restore{plan, plan->nextInOrder};
    plan->nextInOrder = nullptr;
    MatchNode(plan, view, len, planStart(), -1);
  };

  // A chain of one set: where its run lies is worked out without the matcher.
  const bool loneSet = g_bFastScan && IsLoneSetChain();

  int32_t start = 0;
  int32_t n = -1;
  for (;;) {
    bool attempt = true;
    bool taken = false;
    if (loneSet) {
      // Attempts that fail and runs refused by a condition are passed over
      // at once; their line breaks are counted in one go.
      const int32_t from = g_nScanStart / 2;
      int32_t to = from;
      const ELoneSetRun outcome = TakeLoneSetRuns(view, len, window, to, false);
      lines.Units(from, to);
      if (outcome == ELoneSetRun::kEnd) return -1;
      taken = outcome == ELoneSetRun::kTaken;
    }
    // Also where one window holds the rest of the text: each attempt there
    // would scan the rest for a member.
    if (!taken && g_bFastScan && startKind != u'^' && (IsPlainSet(plan) || IsLineBreakPlan(plan)) &&
        !windowMayHoldSet()) {
      if (passOverSetWindows()) return -1;
      continue;
    }
    if (!taken && g_bFastScan && len > window && literalLike() && !windowHoldsLiteral()) {
      // While a line start may still be the text start, each window is
      // stepped as usual (the plan may change after a line break).
      if (startKind != u'^') {
        if (passOverWindows()) return -1;
        continue;
      }
      attempt = false;
    }
    if (taken) {
      n = head->matchEnd + 1;  // as Validate gave it
    } else if (attempt && g_bFastScan && startKind != u'^' && plan == head && head->next == nullptr &&
               IsPlainSet(plan) && !windowMayHoldSetRun()) {
      // A lone set that no run in reach satisfies is refused at every
      // position: the attempt's outcome follows without trying each one.
      n = PlaceRefusedLoneSet(plan, view, len) ? Validate() : -1;
    } else if (attempt && g_bFastScan && attemptIsDoomed()) {
      placePlanOnly();
      n = -1;
    } else {
      n = attempt && MatchNode(plan, view, len, planStart(), -1) ? Validate() : -1;
    }
    if (n >= 0) {
      start = head->matchStart;
      if (start < 0) start = UpperBound(head);
      hitStart = start;
      if (IsFileAnchor(head, u'^') && (start > 2 || base > 0)) n = -1;
      if (n >= 0 && IsFileAnchor(lastNode, u'$') && !(remainingBytes < kEndOfTextLimit && n == len)) n = -1;
      if (n >= 0 && (startKind != u'^' || !head->matchText.empty() || start <= 2)) break;
    }

    const int32_t step = Advance(plan, len);
    hitStart = step;
    {
      // The positions g_nScanStart - step + k, k = 0, 2 ... below step.
      const int32_t old = g_nScanStart - step;
      lines.Units(old / 2, LineClamp32(int64_t{old / 2} + (int64_t{step} + 1) / 2));
    }

    if (attempt) ResetMatch(head, true);  // a window passed over changed nothing
    stateClean = true;

    if (startKind == u'^' && *lineCount > 0) {
      makeInnerLineStart();
      startKind = 0;
    }
    if (g_nScanStart >= len) return -1;
    g_nScanEnd = std::min(LineClamp32(static_cast<int64_t>(g_nScanStart) + window), len);
  }

  // Accept: the line breaks of the anchors at the two ends are not part of the hit.
  if (IsAnchor(head)) {
    start = LineClamp32(static_cast<int64_t>(start) + 2 * static_cast<int64_t>(head->matchText.size()));
    head->matchText.clear();
    head->matchStart = head->matchEnd = -2;
  }
  if (IsAnchor(lastNode)) {
    n = LineClamp32(static_cast<int64_t>(n) - 2 * static_cast<int64_t>(lastNode->matchText.size()));
    lastNode->matchText.clear();
    lastNode->matchStart = lastNode->matchEnd = -2;
  }
  hitStart = start;
  lines.UpToHit(g_nScanStart, start);  // the positions g_nScanStart, g_nScanStart + 2 ... below start
  stateClean = false;
  return n;
}

int32_t CUnicodeSearcher::Advance(CUnicodeExpression* plan, int32_t len) {
  const int32_t old = g_nScanStart;

  if (plan->matchStart >= 0) {
    int64_t next = plan->isSet ? static_cast<int64_t>(plan->matchEnd) + 1 : static_cast<int64_t>(plan->matchStart) + 2;
    if (plan != head && head->matchStart >= 0 && !IsAnchor(head)) {
      // Where the chain placed so far breaks off before the plan, restart from
      // the node before the gap.
      int64_t e = static_cast<int64_t>(head->matchEnd) + 1;
      for (CUnicodeExpression* q = head->next; q != nullptr; q = q->next) {
        if (q->matchStart == -1) break;
        if (q->matchStart != -2) {
          if (q->matchStart == e) {
            e = static_cast<int64_t>(q->matchEnd) + 1;
          } else {
            const CUnicodeExpression* r = q->prev;
            if (r != nullptr && r->matchStart >= 0) {
              next = plan->isSet ? static_cast<int64_t>(r->matchEnd) + 1 : static_cast<int64_t>(r->matchStart) + 2;
              break;
            }
          }
        }
        if (q == plan) break;
      }
    }
    int32_t newStart = LineClamp32(std::min<int64_t>(next, len));
    // The window never stays where it was.
    if (newStart <= old) newStart = old + 1;
    g_nScanStart = newStart;
    return newStart - old;
  }

  if (plan->isSet) {
    int32_t next = std::min(old + 2, len);
    if (next <= old) next = next + 1;
    g_nScanStart = next;
    return next - old;
  }

  const int64_t longest = LongestPossible(plan, false);
  int64_t cand = static_cast<int64_t>(g_nScanEnd) - longest;
  if (cand <= old) cand = static_cast<int64_t>(old) + longest;
  if (cand < 0) cand = g_nScanEnd;
  cand = std::min<int64_t>(cand, len);
  if (cand <= old) cand = cand + 1;
  g_nScanStart = LineClamp32(cand);
  return g_nScanStart - old;
}

int32_t CUnicodeSearcher::Validate() {
  const int32_t a = head->matchStart;
  int32_t e = a;
  int64_t total = 0;
  for (const CUnicodeExpression* q = head; q != nullptr; q = q->next) {
    if (q->matchStart == -1) return -1;
    if (q->matchStart == -2) continue;
    if (q->matchStart != e && e != -2) return -1;  // the matches must follow each other
    total += static_cast<int64_t>(q->matchText.size());
    if (!q->matchText.empty()) e = q->matchEnd + 1;
  }
  // A candidate must have consumed at least one unit.
  if (a >= e || total <= 0) return -1;
  if (!CheckConstraints()) return -1;
  return e;
}

bool CUnicodeSearcher::LiteralInCandidate(size_t index, const std::u16string& text, int32_t units,
                                          const std::u16string& literal) {
  // After a refused candidate the next one often begins at the same unit and
  // only reaches further (a wildcard before a literal, refused by a condition,
  // takes in one more stretch at each attempt): what was found in the part
  // read before is taken again, and the literal is looked for only where it
  // can end in the new part. Both candidates are compared with the buffer,
  // which does not change while this search runs.
  if (literalMemos.size() < constraints.size()) literalMemos.resize(constraints.size());
  CLiteralMemo& m = literalMemos[index];
  int64_t start = -1;
  for (const CUnicodeExpression* q = head; q != nullptr && start < 0; q = q->next)
    if (q->matchStart >= 0 && !q->matchText.empty()) start = q->matchStart / 2;
  const uint32_t generation = ScanTextGeneration();
  const bool inBuffer = g_bFastScan && ScanScopeStamp() != 0 && buffer != nullptr && start >= 0 &&
                        start + units <= bufferBytes / 2 &&
                        std::equal(text.data(), text.data() + units, buffer + start);
  int32_t from = 0;
  bool found = false;
  if (inBuffer && m.valid && m.buffer == buffer && m.generation == generation && m.start == start &&
      m.length <= units) {
    found = m.found;  // a literal in the part read before is in this candidate too
    const auto length = static_cast<int64_t>(literal.size());
    if (m.length >= length) from = static_cast<int32_t>(m.length - length + 1);
  }
  if (!found) {
    // The candidate's memory is reused, so nothing the scan remembers may be taken for it.
    const CScanMemoScope memo;
    const CTextView view(text.data(), units);
    found = NextLiteralUnit(view, literal, from) != INT32_MAX;
  }
  m = CLiteralMemo{buffer, generation, start, units, found, inBuffer};
  return found;
}

const std::u16string* CUnicodeSearcher::RequiredLiteral(const CUnicodeSearcher* c) {
  // The longest literal that a node of the condition's chain must take at
  // least once (no set, no alternatives, at least one repetition), without a
  // line feed: its search may see a line feed after the candidate's end that
  // the literal scan of the candidate does not.
  const std::u16string* longest = nullptr;
  for (const CUnicodeExpression* q = c->head; q != nullptr; q = q->next) {
    const bool taken = !q->isSet && q->alternative == nullptr && q->minCount >= 1 && !q->chars.empty() &&
                       q->chars.size() < 0x10000000u && !IsAnchor(q);
    if (!taken || q->chars.find(u'\n') != std::u16string::npos) continue;
    if (longest == nullptr || q->chars.size() > longest->size()) longest = &q->chars;
  }
  return longest;
}

bool CUnicodeSearcher::CheckConstraints() {
  if (constraints.empty()) return true;
  // A one-node chain's found text is its match text, which the conditions
  // only read; otherwise it is joined in memory kept for the next candidate.
  const std::u16string* found = &head->matchText;
  if (head->next != nullptr) {
    GetFoundText(constraintText);
    found = &constraintText;
  }
  const std::u16string& text = *found;
  const int32_t bytes = LineClamp32(2 * static_cast<int64_t>(text.size()));
  const int32_t savedStart = g_nScanStart;
  const int32_t savedEnd = g_nScanEnd;
  bool result = true;
  for (size_t index = 0; index < constraints.size(); ++index) {
    CUnicodeSearcher* c = constraints[index];
    bool found = false;
    const bool literal = g_bFastScan && IsLoneLiteral(c);
    if (literal && text.size() <= kShortCandidate) {
      found = HoldsLiteral(text, c->head->chars);
    } else if (literal) {
      // The search finds such a condition exactly where its literal occurs.
      found = LiteralInCandidate(index, text, bytes / 2, c->head->chars);
    } else if (g_bFastScan && (c->head == nullptr || MaxMatchLength(c->head) == 0)) {
      // A condition that can take no unit ("!()") finds nothing in any text:
      // a hit must consume at least one unit.
      found = false;
    } else {
      // Every hit of the condition holds the literal that RequiredLiteral
      // names: where it is missing from a long candidate, the search would
      // find nothing.
      const std::u16string* required =
          g_bFastScan && text.size() > kShortCandidate ? RequiredLiteral(c) : nullptr;
      if (required != nullptr && !LiteralInCandidate(index, text, bytes / 2, *required)) {
        found = false;
      } else {
        int32_t lastLineEnd = 0;
        int32_t lineCount = 0;
        found = c->Search(text.data(), bytes, bytes, 0, 0, &lastLineEnd, &lineCount) >= 0;
      }
    }
    if (found != c->IsMustMatch()) {
      result = false;
      break;
    }
  }
  g_nScanStart = savedStart;
  g_nScanEnd = savedEnd;
  return result;
}
