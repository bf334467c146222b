// The last line feed at or below an index: what a line anchor at the head of
// a chain looks for, below its follower, before it is placed forward.
#pragma once

#include <cstdint>

#include "TextView.h"

// The highest index in [lo, hi] whose unit is a line feed (the view's virtual
// one included), or -1 when there is none. Inside a scan memo scope (see
// TextScan.h) the answer for the highest index asked so far is remembered,
// so that a window moving through the text reads each unit about once.
int32_t LastLineFeed(const CTextView& view, int32_t lo, int32_t hi);
