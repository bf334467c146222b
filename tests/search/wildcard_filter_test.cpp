// A trailing wildcard that stops at line ends and control units passes over
// the positions where its first unit is one of those, without trying each:
// evaluations must be the same as with every position tried (g_bFastScan
// off), in both readings, for wildcards with and without a follower (which
// may take its units unseen and so is never filtered), over texts full of
// control units and line breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SearchTestUtil.h"
#include "engine/TextScan.h"
#include "search/EvalModel.h"
#include "search/Profile.h"

namespace {

class UnixReading : public CSearchProfile {
public:
  int GetProfileInt(std::u16string_view section, std::u16string_view entry, int defaultValue) const override {
    return section == u"Flags" && entry == u"UNIX RegExp" ? 1 : defaultValue;
  }
};

class WildcardFilter : public SearchFixture {
protected:
  void TearDown() override {
    g_bFastScan = 1;
    SearchFixture::TearDown();
  }

  static std::vector<std::string> Run(bool fast, const std::u16string& search, const std::u16string& text) {
    return EvaluationLines(fast, search, u"<%1>", text);
  }
};

TEST_F(WildcardFilter, EvaluationsAgreeWithEveryPositionTried) {
  static UnixReading unix;
  const std::vector<std::u16string> native = {u"*", u"+*", u"?", u"a*", u"+3?", u"x?", u"?a", u"+2-4?", u"*$"};
  const std::vector<std::u16string> unixStyle = {u"+", u".+", u".", u"a.*", u"a+", u".+x", u".{2,4}", u"$+", u"+$"};
  const std::vector<std::u16string> units = {
      std::u16string(1, u'\0'), std::u16string(u"\0\0a", 3), u"\u0001\u0008\u0009b", u"\r\n\u0007ab", u"aa\naa", u"\u0086\u0005x",
      // Runs of stops longer than the positions tried one by one.
      std::u16string(12, u'\0') + u"\u0009", std::u16string(11, u'\u0003') + u"a\n", std::u16string(9, u'\r') + u"\u0086\u0008"};
  size_t withHits = 0;
  for (bool unixRead : {false, true}) {
    SetSearchProfile(unixRead ? &unix : nullptr);
    for (const std::u16string& search : unixRead ? unixStyle : native) {
      for (size_t u = 0; u < units.size(); ++u) {
        std::u16string text;
        while (text.size() < 100 + 23 * u) text += units[u];
        const std::vector<std::string> fast = Run(true, search, text);
        ASSERT_EQ(fast, Run(false, search, text))
            << "'" << Show(search) << "' over '" << Show(units[u]) << "'..." << (unixRead ? " (UNIX)" : "");
        if (fast.size() > 1) ++withHits;
      }
    }
  }
  SetSearchProfile(nullptr);
  EXPECT_GE(withHits, 40u);
}

}  // namespace
