// The searcher's fast scan for a literal: the next place where it matches as
// the matcher compares (folding the text's units when the search ignores case).
#pragma once

#include <cstdint>
#include <string>

#include "engine/TextView.h"

// The line breaks among the units [from, to) of one view, counted as
// CountLineBreaks counts them.
struct CLineTally {
  int32_t from = 0;
  int32_t to = 0;
  int32_t count = 0;
};

// The first unit index at or after `from` where the whole literal `chars`
// (not empty) matches, or INT32_MAX. With a tally, the line breaks of a
// stretch of text from `from` on that the scan passed over go into it
// (possibly an empty one, possibly a little beyond the unit returned).
int32_t NextLiteralUnit(const CTextView& view, const std::u16string& chars, int32_t from, CLineTally* tally = nullptr);
