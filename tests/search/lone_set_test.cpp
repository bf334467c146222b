// A chain of one set is placed by the searcher itself when g_bFastScan is on,
// without the matcher: every shape of such a chain over texts that put runs
// at window and text ends, line breaks everywhere and units that fold must
// evaluate exactly as with the fast scans off, and a few results are also
// checked against values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FastScanFixture.h"
#include "SearchTestUtil.h"
#include "engine/TextScan.h"
#include "search/EvalModel.h"

namespace {

class LoneSetTest : public FastScanFixture {};

// Lone sets of every kind: counts (exact, ranges, at least, at most), a
// minimum of 0, wildcards (which stop at line breaks), sets that hold line
// breaks, high units and conditions on the run.
const char16_t* const kShapes[] = {
    u"[a-z]",     u"+[a-z]",       u"*[a-z]",    u"+3+[a-z]",  u"+2-4[a-z]", u"+-3[a-z]",    u"+5[0-9]",
    u"+[0-9]",    u"?",            u"+",         u"*",         u"+3",        u"+2+",         u"+[\\r\\n]",
    u"[\\r\\n ]", u"+[\u00e9\u00c9\u0131k]", u"+[a-z\u0100-\u017f]", u"+[a-z]!(e)", u"+[a-z]!(E)!(q)", u"?!(x)",
    u"+[0-9]!(+2[0-9])", u"*[ab]!(a)", u"+[^a-z]", u"+[a-z\u0100-\u017f]!(s)", u"+[a-z]!(ab)", u"+[a-z\\r\\n]!(e)", u"[\\r\\n]!(\\r)",
};

const char16_t* const kTemplates[] = {u"<%1>", u"%1>", u"%1<", u"%1>7>"};

// Texts: prose with CR LF, runs of every length, texts of line breaks only,
// units from 0x80 on that fold to ASCII letters, unit 0.
std::vector<std::u16string> Texts() {
  std::vector<std::u16string> texts = {
      u"",
      u"a",
      u"\r\n",
      u"\r\n\r\n\r\n",
      u"\r\r\n\n\r",
      u"\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n",
      u"The seven cats\r\nsleep 12 hours, 345 minutes\r\nand 6789 seconds.\r\n",
      u"ab aab aaab abab\r\nbbbb a",
      u"x\u0131\u017F\u212A\u00E9\u00C9 K\u0130\u00FF\u0178 \u0100\u0101\r\n\u017Fe",
      std::u16string(u"zz\0zz 1\0002", 9),
      u"12345678901234567890 1 22 333 4444 55555 666666",
      // A line break first that counts as a line of its own, then a gap
      // longer than a short window.
      u"\n\r\n\r\n\r\n\r\nab \r\n\r\n\r\ncd",
      u"\r q\r\n\r\n\r\n\r\n",
  };
  // Runs of every length up to 12, separated by one unit of every kind.
  std::u16string runs;
  const char16_t separators[] = {u' ', u'\r', u'\n', u'.', u'\u00e9', u'9'};
  for (int n = 1; n <= 12; ++n) {
    runs += std::u16string(static_cast<size_t>(n), static_cast<char16_t>(u'a' + n % 26));
    runs += separators[n % 6];
    runs += std::u16string(static_cast<size_t>(n), u'7');
    if (n % 4 == 0) runs += u"\r\n";
  }
  texts.push_back(runs);
  return texts;
}

TEST_F(LoneSetTest, ShapesOverShortTextsAgree) {
  const std::vector<std::u16string> texts = Texts();
  for (const char16_t* shape : kShapes) {
    for (const std::u16string& text : texts) {
      for (const char16_t* replace : kTemplates) {
        Both(1, shape, text, replace);
        Both(0, shape, text, replace);
      }
    }
  }
}

// Windows are twice a set's longest run (units), or its longest run where
// that is long: runs that reach or cross the end of the first window and of
// the room it widens to, and runs longer than the maximum count.
TEST_F(LoneSetTest, RunsAtWindowEndsAgree) {
  for (const char16_t* shape : {u"+2-4[a-z]", u"+-3[a-z]", u"+3+[a-z]", u"+5[0-9]", u"?", u"+3", u"+[a-z]"}) {
    for (size_t gap = 0; gap < 24; ++gap) {
      for (size_t run = 1; run < 9; ++run) {
        std::u16string text(gap, gap % 3 == 0 ? u'\n' : u' ');
        text += std::u16string(run, u'q');
        text += std::u16string(run, u'4');
        text += u" \r\n";
        text += std::u16string(run + 1, u'b');
        Both(1, shape, text);
      }
    }
  }
  // Short runs, refused as too short, over more than a window before a long
  // one: attempts that fail as a whole, leaving the last run they tried.
  for (const char16_t* shape : {u"+3-5[a-z]", u"+2-3[0-9]", u"+4[a-z]", u"+-2[a-z]"}) {
    for (size_t shortRuns = 1; shortRuns < 14; ++shortRuns) {
      for (size_t length = 1; length < 4; ++length) {
        std::u16string text;
        for (size_t i = 0; i < shortRuns; ++i) text += std::u16string(length, i % 2 ? u'x' : u'7') + (i % 3 ? u" " : u"\r\n");
        text += u"abcdefghij 123456";
        Both(1, shape, text);
      }
    }
  }
  // Beyond the maximum count of 32767 units.
  std::u16string text(40000, u'k');
  text += u"\r\n" + std::u16string(3000, u' ') + u"end";
  for (const char16_t* shape : {u"+[a-z]", u"*[a-z]", u"+", u"+[a-z]!(x)", u"+[a-z]!(k)"}) Both(1, shape, text);
}

// Found texts, positions and lines worked out by hand, CR LF counted once.
TEST_F(LoneSetTest, HitsAndLinesByHand) {
  const std::u16string text = u"ab 1\r\ncd\r\n\r\nef\rgh\n12";
  const CEvaluation e = Both(0, u"+[a-z]", text, u"[%1]");
  ExpectHits(e, {{0, 0, u"ab"}, {12, 1, u"cd"}, {24, 3, u"ef"}, {30, 4, u"gh"}});
  EXPECT_EQ(e.replaced, u"[ab] 1\r\n[cd]\r\n\r\n[ef]\r[gh]\n12");

  const CEvaluation refused = Both(0, u"+[a-z]!(e)", u"tree Bark SEA moon");
  ASSERT_EQ(refused.hits.size(), 2u);
  EXPECT_EQ(refused.hits[0].m_strFound, u"Bark");
  EXPECT_EQ(refused.hits[1].m_strFound, u"moon");

  // Runs refused right after a hit, with line breaks before and between them:
  // the scan goes on from the refused run and still counts every line.
  const CEvaluation after = Both(0, u"+[a-z]!(e)", u"\r\nthe\r\ncat\r\nmeet\r\ndog", u"<%1>");
  ASSERT_EQ(after.hits.size(), 2u);
  EXPECT_EQ(after.hits[0].m_nPos, 14);
  EXPECT_EQ(after.hits[0].m_nLine, 2);
  EXPECT_EQ(after.hits[1].m_nPos, 36);
  EXPECT_EQ(after.hits[1].m_nLine, 4);
  EXPECT_EQ(after.replaced, u"\r\nthe\r\n<CAT\r\nmeet\r\n<DOG");  // "%1>": in capitals

  const CEvaluation every = Both(1, u"?", u"ab\r\nc", u"%1>");
  ASSERT_EQ(every.hits.size(), 3u);
  EXPECT_EQ(every.hits[2].m_nPos, 8);
  EXPECT_EQ(every.hits[2].m_nLine, 1);
  EXPECT_EQ(every.replaced, u"AB\r\nC");
}

// Generated texts of letters, digits, line breaks and folding units.
TEST_F(LoneSetTest, GeneratedTextsAgree) {
  static const char16_t pool[] = {u'a', u'e', u'E', u'z', u'1', u'9', u' ', u'\r', u'\n', u'\r', u'\n',
                                  u'\u0131', u'\u017F', u'\u00C9', u'\u212A', u'.', u'\0'};
  uint32_t x = 777;
  for (int round = 0; round < 4; ++round) {
    const std::u16string text = GeneratedText(x, 300 + 2000 * static_cast<size_t>(round), [](uint32_t v) {
      return FillerRunOrUnit(v, 2, 30, 90, std::u16string_view(pool, std::size(pool)));
    });
    for (const char16_t* shape : kShapes) Both(round % 2, shape, text, kTemplates[round]);
  }
}

}  // namespace
