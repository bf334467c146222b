// Line anchors at the head of a chain ('^', '^^', '$'), placed backward from
// their follower or forward below a node placed further on: the matcher looks
// for the last line feed below the room's end through a remembered scan, or
// not at all where the anchor is placed backward. Evaluations must be the same
// as with every position looked at one by one (g_bFastScan off).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestUtil.h"
#include "engine/TextScan.h"
#include "search/EvalModel.h"

namespace {

class HeadAnchors : public SearchFixture {
protected:
  void TearDown() override {
    g_bFastScan = 1;
    SearchFixture::TearDown();
  }

  static std::vector<std::string> Run(bool fast, const std::u16string& search, const std::u16string& text) {
    return EvaluationLines(fast, search, u"<%1>", text);
  }
};

TEST_F(HeadAnchors, EvaluationsAgreeWithEveryPositionLookedAt) {
  const std::vector<std::u16string> searches = {
      u"^a",        u"^^a",       u"^^ab",     u"^*[b]a",   u"^^*[0-9]a", u"^*[ab]b", u"^^*xa",  u"^*?a",
      u"^+[ab]x",   u"^?a",       u"$a",       u"$$a",      u"$*[b]a",    u"^*[b]a$", u"^^a$$",  u"^*(a|b)c",
      u"^*[a-c]+2[b]", u"^*b?a",  u"^^*[b]*[c]a"};
  const std::vector<std::u16string> units = {u"bcda", u"ab\nba", u"b\r\nab", u"aa", u"cab\n\nbca", u"\n", u"xa\rb"};
  size_t withHits = 0;
  for (const std::u16string& search : searches) {
    for (size_t u = 0; u < units.size(); ++u) {
      // Each unit repeated to a few hundred units, so that windows move.
      std::u16string text;
      while (text.size() < 150 + 37 * u) text += units[u];
      const std::vector<std::string> fast = Run(true, search, text);
      ASSERT_EQ(fast, Run(false, search, text)) << "'" << Show(search) << "' over '" << Show(units[u]) << "'...";
      if (fast.size() > 1) ++withHits;
    }
  }
  EXPECT_GE(withHits, 45u);
}

}  // namespace
