// Where a first repetition of a node can begin: the forward placement passes
// over the positions where it cannot without trying each one.
#pragma once

#include <cstdint>

#include "TextScan.h"
#include "TextView.h"
#include "UnicodeExpression.h"

// FoldCase with its ASCII part inline: most text units are ASCII.
char16_t FoldUnit(char16_t u);

// Which units can begin a repetition of a node: a repetition at a unit that
// cannot begin one fails there without any other effect. A set's first unit
// is judged, and a literal's whole text (of any of its alternatives), exactly
// as the comparison judges them: a literal whose first unit is frequent but
// whose text is rare must not stop the scan at every such unit. Answers are
// remembered, so that scans over the same stretch of one text (the windows of
// successive attempts overlap) look at each unit once.
class CStartFilter {
public:
  // False when p cannot be filtered (any-character sets other than a trailing
  // wildcard that stops at line ends, empty alternatives).
  bool Build(const CUnicodeExpression* p);

  // The first unit index in [from, to) that may begin a repetition; to, at
  // most the view's size, when none.
  int32_t Next(const CTextView& b, int32_t from, int32_t to) const;

  // For a set: the first unit index in [from, to) where at least `wanted`
  // members in a row begin (a run that may reach the count); to, at most the
  // view's size, when none.
  int32_t NextRun(const CTextView& b, int32_t from, int32_t to, int64_t wanted) const;

private:
  int32_t Rough(const CTextView& b, int32_t from, int32_t to) const;
  bool Begins(int32_t unit) const;
  bool LiteralAt(const CTextView& b, int32_t i) const;
  int32_t Scan(const CTextView& b, int32_t from, int32_t to) const;

  const CUnicodeExpression* m_node = nullptr;
  CScanUnits m_units;
  bool m_useUnits = true;
  bool m_high = false;
  bool m_anyButStops = false;  // a trailing wildcard: every unit but 0-8, LF and CR
  uint64_t m_ascii[2] = {0, 0};

  // No unit that is looked for in [from, end); with found, one at end.
  struct CMemo {
    const char16_t* data = nullptr;
    int32_t units = 0;
    bool extraLineFeed = false;
    uint32_t generation = 0;
    int32_t from = 0;
    int32_t end = 0;
    bool found = false;
    bool valid = false;
    int64_t wanted = 0;
  };
  template <class Find>
  static int32_t Remembered(CMemo& m, const CTextView& b, int32_t from, int32_t to, int64_t wanted, const Find& find);
  int32_t ScanRuns(const CTextView& b, int32_t from, int32_t to, int64_t wanted) const;

  mutable CMemo m_memo;
  mutable CMemo m_runMemo;
};

// The start filter of p, built once per node and search (the expression does
// not change while one runs); built anew in `local` outside a search. Null
// when p cannot be filtered.
const CStartFilter* StartFilterFor(const CUnicodeExpression* p, CStartFilter& local);
