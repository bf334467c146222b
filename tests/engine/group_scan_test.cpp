// The block scan for a group's next place must return exactly the first unit
// where the matcher's own comparison (one forward repetition of the group)
// succeeds: random groups over random texts, units from 0x80 on that fold to
// ASCII, line breaks, the virtual line feed after the text, both case flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/GroupScan.h"
#include "engine/Match.h"
#include "engine/UnicodeExpression.h"

namespace {

class GroupScan : public ::testing::Test {
protected:
  void SetUp() override { saved_ = g_bCaseSensitive; }
  void TearDown() override { g_bCaseSensitive = saved_; }

private:
  int32_t saved_ = 1;
};

// Where the matcher places one repetition of the group first, from unit `from` on.
int32_t MatcherNext(CUnicodeExpression* group, const CTextView& view, int32_t from) {
  for (int32_t c = from; c < view.Size(); ++c) {
    ResetMatch(group, false);
    int32_t pos = 2 * c;
    MatchForward(group, view, 2 * view.Size(), pos);
    if (pos != -1) return c;
  }
  return INT32_MAX;
}

TEST_F(GroupScan, AgreesWithTheMatcherAtEveryStart) {
  static const char16_t pool[] = {u'a', u'b', u'c', u'A', u'B', u'\r', u'\n', u' ', u'\u0131', u'\u017F',
                                  u'\u00e9', u'\u00c9', u's', u'S', u'i', u'I'};
  std::mt19937 random(4711);
  int withMatches = 0;
  for (int round = 0; round < 300; ++round) {
    g_bCaseSensitive = static_cast<int32_t>(round % 2);
    std::u16string expression = u"(";
    const int alternatives = 2 + static_cast<int>(random() % 5);
    for (int k = 0; k < alternatives; ++k) {
      if (k > 0) expression += u'|';
      const size_t length = 1 + random() % 4;
      for (size_t j = 0; j < length; ++j) {
        const char16_t u = pool[random() % (sizeof pool / sizeof pool[0])];
        if (u == u'\r') expression += u"\\r";
        else if (u == u'\n') expression += u"\\n";
        else expression += u;
      }
    }
    expression += u')';
    CUnicodeExpression group(&expression);
    CGroupScan scan;
    ASSERT_TRUE(scan.Build(&group)) << round;

    std::u16string text;
    const size_t length = random() % 90;
    for (size_t j = 0; j < length; ++j) {
      // Mostly a unit no alternative holds, so that whole blocks are passed over.
      text += random() % 3 == 0 ? pool[random() % (sizeof pool / sizeof pool[0])] : u'k';
    }
    for (const bool lineFeed : {false, true}) {
      const CTextView view(text, lineFeed);
      for (int32_t from = 0; from <= view.Size(); ++from) {
        const int32_t expected = MatcherNext(&group, view, from);
        ASSERT_EQ(scan.Next(view, from), expected) << "round " << round << " from " << from;
        if (from == 0 && expected != INT32_MAX) ++withMatches;
      }
    }
  }
  EXPECT_GT(withMatches, 100);  // most rounds must find something to agree on
}

TEST_F(GroupScan, RefusesWhatItCannotScan) {
  g_bCaseSensitive = 1;
  for (const char16_t* text : {u"ab", u"(ab)", u"(|ab)", u"(ab||cd)", u"[ab]",
                               u"(a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q)"}) {
    const std::u16string expression = text;
    CUnicodeExpression node(&expression);
    CGroupScan scan;
    EXPECT_FALSE(scan.Build(&node)) << std::string(expression.begin(), expression.end());
  }
  const std::u16string expression = u"(abc|de|fghi)";
  CUnicodeExpression node(&expression);
  CGroupScan scan;
  ASSERT_TRUE(scan.Build(&node));
  EXPECT_EQ(scan.Shortest(), 2);
  const std::u16string text = u"xxxxxxxxxxxxxxxxxxxxxxfghxxde";
  EXPECT_EQ(scan.Next(CTextView(text), 0), 27);
}

}  // namespace
