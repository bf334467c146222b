// The searcher: compiles a search expression (with its "!(...)" conditions) and
// a replace template, finds the next hit in a buffer and hands out its parts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TextScan.h"
#include "engine/UnicodeExpression.h"
#include "search/UnicodeReplaceExpression.h"

class CSearcher {
public:
  virtual ~CSearcher() = default;
  virtual void GetFoundTextA(std::string& out) = 0;
  virtual void GetFoundText(std::u16string& out) = 0;
  virtual void GetReplacementA(std::string& out) = 0;
  virtual void GetReplacement(std::u16string& out) = 0;
  // Byte offset just past the first hit in buffer, or -1. The buffer is read
  // only; the end-of-text line feed is supplied without writing it.
  virtual int32_t Search(const char16_t* buffer, int32_t bufferBytes, int32_t remainingBytes, int32_t offset,
                         int32_t offset2, int32_t* lastLineEnd, int32_t* lineCount) = 0;
  virtual void Reset(bool restartCounters) = 0;
  virtual int32_t GetMaxMatchLength() = 0;
  virtual bool IsMustMatch() = 0;
};

class CUnicodeSearcher : public CSearcher {
public:
  // nullptr = absent text. Throws CExpressionError when the search text does not compile.
  CUnicodeSearcher(const std::u16string* searchText, const std::u16string* replaceText);
  CUnicodeSearcher(const CUnicodeSearcher&) = delete;
  CUnicodeSearcher& operator=(const CUnicodeSearcher&) = delete;
  ~CUnicodeSearcher() override;

  void GetFoundTextA(std::string& out) override;
  void GetFoundText(std::u16string& out) override;
  void GetReplacementA(std::string& out) override;
  void GetReplacement(std::u16string& out) override;
  // GetReplacement appended to out (counters advance as there, once per call).
  void AppendReplacement(std::u16string& out);
  int32_t Search(const char16_t* buffer, int32_t bufferBytes, int32_t remainingBytes, int32_t offset, int32_t offset2,
                 int32_t* lastLineEnd, int32_t* lineCount) override;
  // Search(buffer, bufferBytes, bufferBytes, 0, 0, lastLineEnd, lineCount),
  // for a caller that searches one text hit after hit: a chain of one set or
  // one literal takes its next hit without the call through the base class.
  int32_t SearchOn(const char16_t* buffer, int32_t bufferBytes, int32_t* lastLineEnd, int32_t* lineCount) {
    refusedRunAt = nullptr;
    int32_t found = -1;
    if (TryQuickSearch(buffer, bufferBytes, lastLineEnd, lineCount, found)) return found;
    return SearchScoped(buffer, bufferBytes, bufferBytes, 0, 0, lastLineEnd, lineCount);
  }
  // For a chain of one set without conditions, with the fast scans on: true
  // when NextQuickLoneRun may be tried before each SearchOn of one text.
  bool QuickLoneRunsApply();
  // SearchOn's result where its first attempt takes a run close to the
  // buffer's start (inline, in SearcherQuickRun.h); -1, with nothing
  // changed, where SearchOn must decide.
  int32_t NextQuickLoneRun(const char16_t* buffer, int32_t bufferBytes, int32_t* lastLineEnd, int32_t* lineCount);
  void Reset(bool restartCounters) override;
  int32_t GetMaxMatchLength() override;
  bool IsMustMatch() override;
  virtual void Compile(std::u16string& expression);

  CUnicodeExpression* GetSearchNode(int32_t i) const;
  CUnicodeReplaceExpression* GetReplaceNode(int32_t i) const;

  const char16_t* buffer = nullptr;
  int32_t hitStart = 0;
  int32_t bufferBytes = 0;
  bool stateClean = false;
  bool mustMatch = true;
  CUnicodeExpression* firstToMatch = nullptr;
  CUnicodeExpression* head = nullptr;  // owned
  CUnicodeExpression* lastNode = nullptr;
  CUnicodeReplaceExpression* replaceHead = nullptr;  // owned
  std::vector<CUnicodeSearcher*> constraints;        // owned
  std::u16string expressionText;

  bool SplitConstraints(std::u16string& expression);
  void Prepare();
  void ResetMatchState();
  int32_t Advance(CUnicodeExpression* plan, int32_t len);
  int32_t Validate();
  bool CheckConstraints();
  bool LiteralInCandidate(size_t index, const std::u16string& text, int32_t units, const std::u16string& literal);
  static const std::u16string* RequiredLiteral(const CUnicodeSearcher* c);

private:
  // For each condition that is a plain literal, or holds one that all its
  // hits hold: whether that literal occurs in the candidate checked last,
  // which was the buffer's units [start, start + length) of the text scanned
  // under `generation`.
  struct CLiteralMemo {
    const char16_t* buffer = nullptr;
    uint32_t generation = 0;
    int64_t start = 0;
    int32_t length = 0;
    bool found = false;
    bool valid = false;
  };
  std::vector<CLiteralMemo> literalMemos;

  // What the scan derives from the compiled chain, kept from one Search to
  // the next. Each part names what it was built from and is rebuilt when
  // that differs (a line start changes the head node's counts).
  struct CScanCache {
    int32_t windowMaxCount = 0;  // head->maxCount the window was computed for
    bool windowKnown = false;
    int32_t window = 0;  // MaxMatchLength(head)

    const CUnicodeExpression* setNode = nullptr;  // the set plan the tables are for
    bool setFold = false;                         // and whether units were folded
    bool setScan = false;                         // setFirst holds every member
    CScanUnits setFirst;
    std::vector<uint64_t> setMembers;       // one bit per member unit
    std::array<uint8_t, 256> setLow = {};  // 1: a text unit below 256 the set accepts
    // setLow as up to kSetRanges runs of units, for a vectorised pass over
    // rejected units (setVector: it fits), and whether units from 256 on must
    // be looked at one by one.
    static constexpr int kSetRanges = 4;
    bool setVector = false;
    int setRangeCount = 0;
    std::array<char16_t, kSetRanges> setRangeFirst = {};
    std::array<char16_t, kSetRanges> setRangeLast = {};
    bool setHighCandidates = true;

    bool loneSetKnown = false;  // IsLoneSetChain worked out
    bool loneSet = false;
    bool loneLiteralKnown = false;  // IsLoneLiteralChain worked out
    bool loneLiteral = false;
  };
  CScanCache scanCache;
  std::u16string constraintText;  // the candidate handed to the conditions

  // Search from its checks of the arguments on, in the scope of one buffer.
  [[gnu::noinline]] int32_t SearchScoped(const char16_t* buf, int32_t bytes, int32_t remainingBytes, int32_t offset,
                                         int32_t offset2, int32_t* lastLineEnd, int32_t* lineCount);
  // Search's scan, for a buffer already checked (whole units, base as one offset).
  [[gnu::noinline]] int32_t SearchChain(const char16_t* buf, int32_t bytes, int32_t remainingBytes, int32_t base,
                                        int32_t* lastLineEnd, int32_t* lineCount);
  int32_t WindowLength() {
    return scanCache.windowKnown && scanCache.windowMaxCount == head->maxCount ? scanCache.window : WorkOutWindow();
  }
  int32_t WorkOutWindow();
  // The first unit index at or after `from` that the set plan p accepts, or INT32_MAX.
  int32_t NextSetUnit(const CTextView& view, const CUnicodeExpression* p, int32_t from);
  void PrepareSetTables(const CUnicodeExpression* p, bool fold);
  static int32_t SkipRejectedUnits(const CTextView& view, int32_t c, const CScanCache& cache);
  // The chain is one set placed forward (no anchor, no alternatives).
  bool IsLoneSetChain() { return scanCache.loneSetKnown ? scanCache.loneSet : WorkOutLoneSet(); }
  bool WorkOutLoneSet();
  // For such a chain, the attempt in the window now set: 1 when it takes a
  // run, 0 when it fails, either way with the node's state as the matcher
  // would leave it; -1, with the state untouched, where the matcher must decide.
  int TakeLoneSetRun(const CTextView& view, int32_t count);
  // TakeLoneSetRun and Validate, with every failed attempt and every run the
  // conditions refuse passed over as the scan would (Advance, the chain reset). kTaken: a
  // valid run is in the node's state; kEnd: the scan reached the buffer's
  // end; kUndecided: the attempt in the window now set is the matcher's.
  // lineUnitsTo: the end of the units passed over, whose line breaks the
  // caller counts.
  enum class ELoneSetRun { kTaken, kEnd, kUndecided };
  // Search for such a chain where its first attempts decide it: true with
  // Search's result in `result`; false, with nothing changed that Search
  // would not set again, where Search must go its ordinary way.
  bool SearchLoneSet(const char16_t* buf, int32_t bytes, int32_t base, int32_t* lastLineEnd, int32_t* lineCount,
                     int32_t& result);
  // QuickLoneRun or QuickLoneLiteral where one may apply (a search from the
  // buffer's start).
  bool TryQuickSearch(const char16_t* buf, int32_t bytes, int32_t* lastLineEnd, int32_t* lineCount, int32_t& found) {
    if (!g_bFastScan || buf == nullptr || bytes < 2 || lastLineEnd == nullptr || lineCount == nullptr || head == nullptr) {
      return false;
    }
    if (IsLoneSetChain()) return QuickLoneRun(buf, bytes & ~1, lastLineEnd, lineCount, found);
    return IsLoneLiteralChain() && QuickLoneLiteral(buf, bytes & ~1, lastLineEnd, lineCount, found);
  }
  // The chain is one plain literal without a line break, and has no conditions.
  bool IsLoneLiteralChain() { return scanCache.loneLiteralKnown ? scanCache.loneLiteral : WorkOutLoneLiteral(); }
  bool WorkOutLoneLiteral();
  // Search for such a chain from the buffer's start, where the literal occurs
  // in the buffer; false, with nothing changed, where it does not.
  bool QuickLoneLiteral(const char16_t* buf, int32_t bytes, int32_t* lastLineEnd, int32_t* lineCount, int32_t& result);
  // What QuickLoneRun reads of the node, worked out once per node and case flag.
  struct CQuickLone {
    bool ready = false;
    const CUnicodeExpression* node = nullptr;
    bool fold = false;
    bool wildcard = false;
    int64_t wanted = 1;
    int64_t maxCount = 0;
    int32_t window = 0;                    // the first attempt's room in bytes
    std::array<uint8_t, 256> low = {};  // 1: a unit below 256 the node takes
  };
  CQuickLone quickLone;
  void PrepareQuickLone(bool fold);
  // PrepareQuickLone unless quickLone already holds this node and case flag.
  void PrepareQuickLoneOnce();
  // SearchLoneSet for a buffer searched from its start, where its first
  // attempt takes a run close to that start; false, with nothing changed
  // that Search would not set again, where it must go the full way.
  bool QuickLoneRun(const char16_t* buf, int32_t bytes, int32_t* lastLineEnd, int32_t* lineCount, int32_t& result);
  // Its steps (inline, in SearcherQuickRun.h), for an even byte count: the
  // run it takes (units from the buffer's start; e0, the first attempt's
  // room), the node's state for that run, and the searcher's once accepted,
  // with its lines counted and Search's result returned.
  struct CQuickRun {
    int64_t c = 0;
    int64_t k = 0;
    int64_t e0 = 0;
  };
  bool FindQuickRun(const char16_t* buf, int32_t bytes, CQuickRun& run) const;
  void PlaceQuickRun(const char16_t* buf, const CQuickRun& run);
  int32_t AcceptQuickRun(const char16_t* buf, int32_t bytes, const CQuickRun& run, int32_t* lastLineEnd,
                         int32_t* lineCount);
  // A run of refusedRunUnits units at refusedRunAt that the conditions
  // refused on the quick way during this Search (nullptr: none).
  const char16_t* refusedRunAt = nullptr;
  int64_t refusedRunUnits = 0;
  // For one Search: no run of the lone set's wanted length begins in the
  // units [loneRunFrom, loneRunAt), and one begins at loneRunAt (INT32_MAX:
  // none). loneRunFrom < 0: nothing known.
  int64_t loneRunFrom = -1;
  int64_t loneRunAt = -1;
  // firstRefused: the attempt in the window now set has placed a run, which
  // the conditions refused (the node holds it).
  ELoneSetRun TakeLoneSetRuns(const CTextView& view, int32_t count, int32_t window, int32_t& lineUnitsTo,
                              bool firstRefused);

  void AddConstraint(const std::u16string& text, bool mustMatchText);
};
