// A chain of one plain literal is found by the literal scan alone when
// g_bFastScan is on. Every such literal over texts with line breaks before,
// around and between its matches, matches that overlap, folding units and
// matches at the text's two ends must evaluate exactly as with the fast scans
// off; a few results are also checked against values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FastScanFixture.h"
#include "SearchTestUtil.h"

namespace {

class LoneLiteralTest : public FastScanFixture {};

// Literals of one and more units, letters that fold, a unit that folds to an
// ASCII letter, digits and punctuation; a literal with a line break and one
// with a condition (which take the full way) for contrast.
const char16_t* const kLiterals[] = {
    u"a",   u"aa", u"the", u"The", u"THE", u"k",  u"\u212A", u"\u0131", u"s",     u"12",
    u"a a", u".",  u"ab",  u"ba",  u"e",   u"zz", u"x\u00e9", u"\\r\\na", u"the!(x)",
};

const char16_t* const kTemplates[] = {u"<%1>", u"%1>", u"[%1<]", u"#%1+"};

std::vector<std::u16string> Texts() {
  return {
      u"",
      u"a",
      u"aaaa",
      u"\r\naa\r\n",
      u"The theme, then THE END.\r\nthe\r\n\r\nthe",
      u"\n\nab ba\r\rab\r\n\nba",
      u"K \u212A k \u0131 I i s \u017F S",
      u"12 123 1212 \r\n 12",
      u"a a a a\r\na\r\n a",
      u"\r\n\r\n\r\nzz.zz\r\n",
      u"x\u00e9 X\u00c9 x\u00e9x\u00e9",
      std::u16string(u"e\0e\r\0e", 6),
  };
}

TEST_F(LoneLiteralTest, LiteralsOverShortTextsAgree) {
  for (int32_t caseSensitive : {0, 1}) {
    for (const std::u16string& text : Texts()) {
      for (const char16_t* literal : kLiterals) {
        for (const char16_t* tmpl : kTemplates) Both(caseSensitive, literal, text, tmpl);
      }
    }
  }
}

// Generated prose with line breaks of every kind, far apart and close.
TEST_F(LoneLiteralTest, GeneratedTextsAgree) {
  static const char16_t* const words[] = {u"the", u"The", u"then", u"a", u"aa", u"\r\n", u"\n", u"\r", u" ",
                                          u"k",   u"\u212A", u"12", u"ab", u"zz", u"x\u00e9", u"."};
  uint32_t x = 4242;
  for (int round = 0; round < 4; ++round) {
    const std::u16string text =
        GeneratedText(x, 200 + 3000 * static_cast<size_t>(round), [](uint32_t v) { return words[(v >> 16) % 16]; });
    for (const char16_t* literal : kLiterals) Both(round % 2, literal, text, kTemplates[round]);
  }
}

// Positions, lines and texts worked out by hand; CR LF counts once, a line
// break first counts as a line of its own.
TEST_F(LoneLiteralTest, HitsAndLinesByHand) {
  const CEvaluation e = Both(0, u"the", u"\r\nThe cat\r\nsat on\rthe\nmat: THE end", u"[X]");
  ExpectHits(e, {{4, 1, u"The"}, {36, 3, u"the"}, {54, 4, u"THE"}});
  EXPECT_EQ(e.replaced, u"\r\n[X] cat\r\nsat on\r[X]\nmat: [X] end");

  // Matches that overlap: each search starts after the last hit.
  const CEvaluation overlap = Both(1, u"aa", u"aaaaa");
  ASSERT_EQ(overlap.hits.size(), 2u);
  EXPECT_EQ(overlap.hits[0].m_nPos, 0);
  EXPECT_EQ(overlap.hits[1].m_nPos, 4);
}

}  // namespace
