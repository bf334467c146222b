// Groups of alternatives placed first: windows where no alternative fits are
// passed over without attempts. Every evaluation here is made with g_bFastScan
// on and off and the two must agree in every field; a few hits are also
// checked against positions worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestUtil.h"
#include "engine/TextScan.h"
#include "search/EvalModel.h"

namespace {

// A hit as one line whose first word is its position (the tests below read it).
std::string HitLine(const CZyHit& h) {
  std::string out = std::to_string(h.m_nPos) + " line " + std::to_string(h.m_nLine) + " '" + Show(h.m_strFound) +
                    "' -> '" + Show(h.m_strReplacement) + "'";
  for (std::u16string_view s : h.m_aItemFound) out += " '" + Show(s) + "'";
  for (std::u16string_view s : h.m_aItemReplace) out += " '" + Show(s) + "'";
  return out;
}

class GroupScanTest : public SearchFixture {
protected:
  void TearDown() override {
    g_bFastScan = 1;
    SearchFixture::TearDown();
  }

  static std::vector<std::string> Run(bool fast, int32_t caseSensitive, const std::u16string& search,
                                      const std::u16string& text) {
    g_bFastScan = fast ? 1 : 0;
    g_bCaseSensitive = caseSensitive;
    CEvalModel model;
    model.m_bCaseSensitive = caseSensitive;
    Evaluate(model, search, u"<%1|%2>", text, 1);
    const int32_t shift = model.BuildReplacedText();
    g_bFastScan = 1;
    std::vector<std::string> out;
    for (const CZyHit& h : model.m_aHits) out.push_back(HitLine(h));
    out.push_back("replaced '" + Show(model.m_strReplaced) + "' shift " + std::to_string(shift));
    return out;
  }

  // Both ways; returns the hits (without the closing line) after checking that they agree.
  static std::vector<std::string> Both(int32_t caseSensitive, const std::u16string& search, const std::u16string& text) {
    std::vector<std::string> fast = Run(true, caseSensitive, search, text);
    const std::vector<std::string> slow = Run(false, caseSensitive, search, text);
    const std::string what = "expression '" + Show(search) + "' case " + std::to_string(caseSensitive) + ", " +
                             std::to_string(text.size()) + " units";
    EXPECT_EQ(fast.size(), slow.size()) << what;
    for (size_t i = 0; i < std::min(fast.size(), slow.size()); ++i) {
      EXPECT_EQ(fast[i], slow[i]) << what << ", line " << i;
      if (fast[i] != slow[i]) break;
    }
    fast.pop_back();
    return fast;
  }
};

// Letters, spaces and line breaks of every kind; none of 'a' to 'f', 'x',
// 'y', 'z' or digits, which the expressions below look for.
std::u16string Filler(size_t units, uint32_t seed) {
  return FillerFrom(u"klm .\r\nw\rp \nK", units, seed, 7);
}

// Alternatives of different lengths, each put at every offset around the
// first windows' edges: the hit is where it was put, with its line.
TEST_F(GroupScanTest, AlternativesOfDifferentLengthsAtWindowEdges) {
  const std::u16string search = u"(ab|cdef|x)";
  for (const std::u16string word : {u"ab", u"cdef", u"x"}) {
    for (size_t at = 0; at < 70; ++at) {
      std::u16string text = Filler(300, static_cast<uint32_t>(at));
      text.replace(at, word.size(), word);
      const std::vector<std::string> hits = Both(1, search, text);
      ASSERT_EQ(hits.size(), 1u) << Show(word) << " at " << at;
      EXPECT_EQ(hits[0].substr(0, hits[0].find(' ')), std::to_string(2 * at)) << Show(word) << " at " << at;
    }
  }
}

// An alternative cut short by the text's end finds nothing; a shorter one
// that fits there is found; the line feed after the text takes part where
// a line end follows.
TEST_F(GroupScanTest, AlternativesCutByTheTextEnd) {
  for (const char16_t* tail : {u"cde", u"c", u"a", u"ab", u"cdef", u"xab"}) {
    Both(1, u"(ab|cdef)", Filler(500, 3) + tail);
    Both(0, u"(AB|cdef)", Filler(500, 4) + tail);
    Both(1, u"(cdef|ab)$", Filler(500, 5) + tail);
    Both(1, u"(f\\n|b\\n)", Filler(500, 6) + tail);
    Both(1, u"(f\\n|b\\n)$", Filler(500, 6) + tail);
  }
  EXPECT_TRUE(Both(1, u"(ab|cdef)", Filler(500, 7) + u"cde").empty());
  EXPECT_EQ(Both(1, u"(abc|cd)", Filler(500, 8) + u"abcd").size(), 1u);
}

// Empty alternatives place anywhere with no width; the windows are then all
// tried, and the results still agree.
TEST_F(GroupScanTest, EmptyAlternatives) {
  const std::u16string text = Filler(400, 11) + u"ab" + Filler(200, 12) + u"cd" + Filler(30, 13);
  for (const char16_t* search : {u"(|ab)", u"(ab||cd)", u"(ab|cd|)", u"(ab|)x", u"k(|ab)", u"(|ab)k", u"+(|ab)"}) {
    Both(1, search, text);
    Both(0, search, text);
  }
}

// Case folding: units from 0x80 on that fold to ASCII letters (dotless i,
// long s), alternatives that are themselves outside ASCII, in both cases.
TEST_F(GroupScanTest, CaseFoldingWithUnitsFrom0x80On) {
  const std::u16string text = Filler(600, 21) + u"\u0131\u017F" + Filler(300, 22) + u"\u00e9t\u00c9" + Filler(90, 23) +
                              u"IS" + Filler(40, 24) + u"\u00c9T\u00e9" + Filler(500, 25) + u"is";
  for (const char16_t* search : {u"(is|qq)", u"(qq|\u0131s|\u00e9t\u00e9)", u"(\u00c9T\u00c9|s)", u"(zz|\u017F)",
                                 u"(\u00e9|is)", u"(i\u017F|zz)"}) {
    Both(0, search, text);
    Both(1, search, text);
  }
  const std::vector<std::string> hits = Both(0, u"(zz|is)", text);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].substr(0, 4), "1200");  // the dotless i and the long s
}

// Groups with counts, placed first: exact counts, ranges, '+' and '*' (which
// may match empty and so is never passed over).
TEST_F(GroupScanTest, GroupsWithCounts) {
  std::u16string text = Filler(700, 31) + u"abcd" + Filler(300, 32) + u"ababab" + Filler(200, 33) + u"xyzx" +
                        Filler(100, 34) + u"cd" + Filler(50, 35) + u"yzyz";
  for (const char16_t* search : {u"+2(ab|cd)", u"*(x|yz)", u"+(ab|cd)", u"+3(ab)", u"+2-3(ab|c)", u"+2+(yz|x)",
                                 u"*(x|yz)k", u"+-2(cd|ab)", u"?(ab|cd)"}) {
    Both(1, search, text);
    Both(0, search, text);
  }
  const std::vector<std::string> twice = Both(1, u"+2(ab|cd)", text);
  ASSERT_FALSE(twice.empty());
  EXPECT_EQ(twice[0].substr(0, twice[0].find(' ')), "1400");  // 'abcd'
}

// Groups not first in the chain: placed after a set, a wildcard or a
// repeated element, or with a line anchor before it or after it.
TEST_F(GroupScanTest, GroupsNotFirstInTheChain) {
  std::u16string text = Filler(900, 41) + u"7ab" + Filler(300, 42) + u"kcd9" + Filler(60, 43) + u"\r\nab\r\n" +
                        Filler(200, 44) + u"x cd";
  for (const char16_t* search : {u"[0-9](ab|cd)", u"*[k](ab|cd)", u"?(ab|cd)", u"(ab|cd)[0-9]", u"*(ab|cd)[0-9]",
                                 u"^(ab|cd)", u"(ab|cd)$", u"^^(ab|cd)", u"x?(ab|cd)", u"+[a-z ](ab|cd)!(k)",
                                 u"(ab|cd)!(b)", u"[0-9](ab|cd)*[0-9]"}) {
    Both(1, search, text);
    Both(0, search, text);
  }
}

// Generated texts with long gaps and many expressions built around a group.
TEST_F(GroupScanTest, GeneratedTextsAgree) {
  static const char16_t pool[] = {u'a', u'b', u'c', u'd', u'x', u'1', u' ', u'\r', u'\n', u'A', u'\u0131', u'B'};
  const char16_t* const expressions[] = {u"(ab|ba|x)", u"(abcd|b)", u"(b|abcd)", u"+2(a|b)", u"*(ab|c)d", u"1(ab|cd)",
                                         u"(ab|cd)1", u"(AB|\u0131)", u"(cd|bc|ab|da|x1|1x|aa|bb|cc|dd|ax|xa)"};
  uint32_t x = 777;
  for (int round = 0; round < 6; ++round) {
    const std::u16string text = GeneratedText(x, 400 + 1300 * static_cast<size_t>(round), [](uint32_t v) {
      return FillerRunOrUnit(v, 4, 20, 150, std::u16string_view(pool, std::size(pool)));
    });
    for (const char16_t* expression : expressions) Both(round % 2, expression, text);
  }
}

}  // namespace
