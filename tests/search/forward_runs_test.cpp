// Set runs placed forward, whose length is remembered over the attempts of one
// search (each attempt enters the same run a little further on): evaluations
// must be the same as with every run read unit by unit (g_bFastScan off),
// under both case flags, for runs cut by their maximum, by the room's end, by
// a placed follower and by the text's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestUtil.h"
#include "engine/TextScan.h"
#include "search/EvalModel.h"

namespace {

class ForwardRuns : public SearchFixture {
protected:
  void TearDown() override {
    g_bFastScan = 1;
    SearchFixture::TearDown();
  }

  static std::vector<std::string> Run(bool fast, const std::u16string& search, const std::u16string& text) {
    return EvaluationLines(fast, search, u"<%1|%2|%3>", text);
  }
};

TEST_F(ForwardRuns, EvaluationsAgreeWithRunsReadUnitByUnit) {
  const std::vector<std::u16string> searches = {
      u"+2[a]+[a-z]++2[a]", u"a+[a-z]b",   u"a*[a-z]",       u"x*[a-z]",      u"+2[a]+3[a-z]", u"[a]+[A-Z]?",
      u"a+[a-z]+[0-9]",     u"+[ab]c",     u"b+5[a-c]*[a]",  u"+2[0-9]*[0-9a]+3[0-9]",       u"a*[^b]b",
      u"a+[a-z]$",          u"(a|b)*[a-z]c"};
  const std::vector<std::u16string> units = {u"a", u"aab aab", u"a1a1", u"aAbBc", u"abc\nabc", u"123a45", u"aaaab"};
  size_t withHits = 0;
  for (int32_t caseFlag : {0, 1}) {
    g_bCaseSensitive = caseFlag;
    for (const std::u16string& search : searches) {
      for (size_t u = 0; u < units.size(); ++u) {
        std::u16string text;
        while (text.size() < 120 + 29 * u) text += units[u];
        const std::vector<std::string> fast = Run(true, search, text);
        ASSERT_EQ(fast, Run(false, search, text))
            << "'" << Show(search) << "' over '" << Show(units[u]) << "'..., case " << caseFlag;
        if (fast.size() > 1) ++withHits;
      }
    }
  }
  EXPECT_GE(withHits, 45u);
}

}  // namespace
