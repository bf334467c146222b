// The vector line counting and the literal scan that counts line breaks on
// its way: compared with a unit-by-unit reference over generated texts of
// every kind of line break, for every stretch of short texts and for long
// ones (where the lane counters are added up in runs), with and without the
// line feed after the text, and under both case flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestUtil.h"
#include "engine/Escape.h"
#include "engine/TextScan.h"
#include "search/SearcherSkips.h"

namespace {

bool IsBreak(const CTextView& v, int32_t i) {
  const int32_t u = v.Unit(i);
  return u == 0x000A || (u == 0x000D && v.Unit(i + 1) != 0x000A);
}

int32_t ReferenceCount(const CTextView& v, int32_t from, int32_t to, int32_t* last) {
  *last = -1;
  int32_t n = 0;
  for (int32_t i = std::max(from, 0); i < std::min(to, v.Size()); ++i) {
    if (IsBreak(v, i)) {
      ++n;
      *last = i;
    }
  }
  return n;
}

// Text from a small pool: line breaks of every kind, the letters of the
// literals looked for, and a unit that folds to one of them.
std::u16string Generated(size_t units, uint32_t seed, bool denseBreaks) {
  static const char16_t pool[] = {u'q', u'z', u'k', u'k', u'k', u' ', u'\r', u'\n', u'Q', u'z', u'k', u'\u0131'};
  std::u16string s;
  uint32_t x = seed * 2654435761u + 7;
  while (s.size() < units) {
    x = x * 1664525u + 1013904223u;
    const size_t pick = (x >> 16) % (sizeof pool / sizeof pool[0]);
    s += (denseBreaks || pick < 6 || pick > 7 || (x >> 8) % 40 == 0) ? pool[pick] : u'k';
  }
  return s;
}

size_t ReferenceFind(const CTextView& v, const std::u16string& chars, int32_t from, bool fold) {
  for (int32_t c = std::max(from, 0); c + static_cast<int32_t>(chars.size()) <= v.Size(); ++c) {
    size_t k = 0;
    while (k < chars.size()) {
      const int32_t u = v.Unit(c + static_cast<int32_t>(k));
      const char16_t unit = fold ? FoldCase(static_cast<char16_t>(u)) : static_cast<char16_t>(u);
      if (u < 0 || unit != chars[k]) break;
      ++k;
    }
    if (k == chars.size()) return static_cast<size_t>(c);
  }
  return SIZE_MAX;
}

class LineTally : public SearchFixture {};

TEST_F(LineTally, CountAndLastBreakAgreeOnEveryStretch) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    const std::u16string text = Generated(70, seed, seed % 2 == 0);
    for (const bool lf : {false, true}) {
      const CTextView v(text, lf);
      for (int32_t from = -2; from <= v.Size() + 1; ++from) {
        for (int32_t to = from; to <= v.Size() + 2; ++to) {
          int32_t last = -7, wantLast = -7;
          const int32_t want = ReferenceCount(v, from, to, &wantLast);
          ASSERT_EQ(CountLineBreaks(v, from, to, &last), want) << Show(text) << " " << from << ".." << to;
          EXPECT_EQ(last, wantLast) << from << ".." << to;
          EXPECT_EQ(LastLineBreak(v, from, to), wantLast) << from << ".." << to;
          last = -7;
          EXPECT_EQ(CountLineBreaksNear(v, from, to, &last), want) << from << ".." << to;
          EXPECT_EQ(last, wantLast) << from << ".." << to;
        }
      }
    }
  }
}

TEST_F(LineTally, LongTextsAreCountedInRuns) {
  // More than one run of lane counters, and every unit a break.
  std::u16string dense(300000, u'\n');
  for (size_t i = 0; i < dense.size(); i += 7) dense[i] = u'\r';
  const std::u16string text = Generated(500000, 9, true);
  for (const std::u16string* s : {static_cast<const std::u16string*>(&dense), &text}) {
    const CTextView v(*s);
    for (const int32_t from : {0, 3, 131071, 131073}) {
      int32_t last = 0, wantLast = 0;
      const int32_t want = ReferenceCount(v, from, v.Size() - 5, &wantLast);
      EXPECT_EQ(CountLineBreaks(v, from, v.Size() - 5, &last), want) << from;
      EXPECT_EQ(last, wantLast) << from;
    }
  }
}

// The literal scan finds what a plain search finds, with or without a tally,
// and the tally holds the breaks of the stretch it names.
TEST_F(LineTally, LiteralScanCountsTheBreaksItPasses) {
  struct CCase {
    const char16_t* literal;
    int32_t caseSensitive;
  };
  const CCase cases[] = {{u"q", 1}, {u"qz", 1}, {u"q z", 1}, {u"zq\r\n", 1}, {u"qzk", 0}, {u"QZ", 0}, {u"\u0131", 0},
                         {u"kkkkkk", 1}};
  size_t counted = 0;  // tallies that cover a stretch with breaks in it
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const std::u16string text = Generated(seed * 700 + 3, seed, seed % 3 == 0);
    for (const CCase& c : cases) {
      g_bCaseSensitive = c.caseSensitive;
      // The compiler folds a literal's units when case is ignored.
      std::u16string chars = c.literal;
      if (c.caseSensitive == 0) {
        for (char16_t& u : chars) u = FoldCase(u);
      }
      for (const bool lf : {false, true}) {
        const CTextView v(text, lf);
        for (int32_t from = -1; from < v.Size(); from += 1 + from / 3) {
          const size_t want = ReferenceFind(v, chars, from, c.caseSensitive == 0);
          CLineTally tally{-5, -5, -5};
          const int32_t got = NextLiteralUnit(v, chars, from, &tally);
          const std::string what = Show(chars) + " seed " + std::to_string(seed) + " from " + std::to_string(from);
          ASSERT_EQ(got == INT32_MAX ? SIZE_MAX : static_cast<size_t>(got), want) << what;
          EXPECT_EQ(NextLiteralUnit(v, chars, from), got) << what;
          EXPECT_EQ(tally.from, std::max(from, 0)) << what;
          EXPECT_GE(tally.to, tally.from) << what;
          EXPECT_LE(tally.to, v.units) << what;
          int32_t ignored = 0;
          EXPECT_EQ(tally.count, ReferenceCount(v, tally.from, tally.to, &ignored)) << what;
          if (tally.count > 0 && tally.to - tally.from >= 64) ++counted;
        }
      }
    }
  }
  EXPECT_GT(counted, 1000u);  // the scan must really count on its way
}

}  // namespace
