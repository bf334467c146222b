// Attempts that cannot succeed are cut short: a chain with a plain literal
// that occurs nowhere in the text is placed only as far as its first node,
// and a line end placed first passes over windows without a line break. The
// whole evaluation must be the same as with every attempt made in full
// (g_bFastScan off), for generated chains with and without such literals,
// anchors at either end, over texts with and without line breaks.
#include <gtest/gtest.h>

#include <random>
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

class DoomedAttempts : public SearchFixture {
protected:
  void TearDown() override {
    g_bFastScan = 1;
    SearchFixture::TearDown();
  }

  static std::vector<std::string> Run(bool fast, const std::u16string& search, const std::u16string& text) {
    return EvaluationLines(fast, search, u"<%1|%2>", text);
  }
};

TEST_F(DoomedAttempts, EvaluationsAgreeWithEveryAttemptMadeInFull) {
  const std::vector<std::u16string> pieces = {u"a",     u"ab",  u"b",   u"zq",   u"x",  u"*",    u"?",  u"[ab]",
                                              u"+[ab]", u"*[b]", u"(a|b)", u"+2[a]", u" ", u"+(ab)", u"\\n"};
  std::mt19937 random(90210);
  size_t withHits = 0, absent = 0;
  for (int round = 0; round < 1500; ++round) {
    std::u16string search;
    if (random() % 4 == 0) search += random() % 2 ? u"^" : u"$";
    const size_t elements = 1 + random() % 5;
    for (size_t i = 0; i < elements; ++i) search += pieces[random() % pieces.size()];
    if (random() % 4 == 0) search += random() % 2 ? u"$" : u"^";
    const bool breaks = random() % 3 != 0;
    const std::u16string alphabet = breaks ? u"ab a\r\nba b\n" : u"ab aba b";
    std::u16string text;
    const size_t units = random() % 200;
    for (size_t i = 0; i < units; ++i) text += alphabet[random() % alphabet.size()];
    const std::vector<std::string> fast = Run(true, search, text);
    ASSERT_EQ(fast, Run(false, search, text)) << "'" << Show(search) << "' over '" << Show(text) << "'";
    if (fast.size() > 1) ++withHits;
    if (search.find(u"zq") != std::u16string::npos || search.find(u'x') != std::u16string::npos) ++absent;
  }
  EXPECT_GE(withHits, 300u);
  EXPECT_GE(absent, 300u);
}

// Where the first node of the order matches nearly everywhere and a later
// literal nowhere, each attempt used to place nodes across its whole window.
TEST_F(DoomedAttempts, AbsentLiteralAfterFrequentNodes) {
  std::u16string text;
  for (int i = 0; i < 400; ++i) text += u"\u0086\u0086x. Abc 007y d8x\n";
  EXPECT_EQ(Run(true, u"*+\u0086?[0-9]?(x|y)\u0011+[a-zV]", text), Run(false, u"*+\u0086?[0-9]?(x|y)\u0011+[a-zV]", text));
  EXPECT_EQ(Run(true, u"$+", std::u16string(3000, u'\0')), Run(false, u"$+", std::u16string(3000, u'\0')));
  // A literal that occurs only right at the start still counts as present.
  EXPECT_EQ(Run(true, u"a*zq", u"azq bb"), (std::vector<std::string>{"0 line 0 'azq' 'a' '' 'zq'", "replaced '<| bb'"}));
}

// Shapes whose attempts each placed a node across the whole window, or ran a
// set backward to the start of the text, while the window moved by a unit:
// nodes that only high units in the text could begin after folding, '*' and
// '+' placed backward over long runs, sets that need several members among
// short runs, line anchors inside the chain. Placed with what earlier attempts
// found, the evaluation must be the one made attempt by attempt.
TEST_F(DoomedAttempts, RememberedPlacementsAgreeWithAttemptsMadeAlone) {
  struct Case {
    const char16_t* search;
    std::u16string unit;  // repeated to fill the text
    size_t units;
    bool caseSensitive;
    bool unix;
  };
  const std::u16string high(90, u'\u0086');
  const std::vector<Case> cases = {
      {u"*+\u0086[0-9](x|y)\u0011+[a-zV", high + u"\u0011", 1200, false, true},
      {u"*+\u0086[0-9](x|y)\u0011+[a-zV", high + u"5x\u0011", 1200, false, true},
      {u"*+\u0086[0-9](x|y)\u0011+[a-zV", high + u"5x\u0011", 1200, true, true},
      {u"*+\u0086[0-9](x|y)\u0011+[a-zV", high + u"5x\u0011\n", 1200, false, true},
      {u"+\u0086[0-9]x", high + u"\u00865x", 900, false, false},
      {u"*?[0-9]", u"\u00B5\u00E9\u0130\u03A3a\u03C3 9", 700, false, false},
      {u"+2[a]+[a-z]", u"ab", 900, false, false},
      {u"+2[a]+[a-z]", u"abaab ", 900, true, false},
      {u"+2[a]+(ab)", u"ab\n", 900, true, false},
      {u"+3[ab]+[a-z]+2[a]", u"aaaaaaab", 900, false, false},
      {u"+2[a]", u"ab aab", 900, false, false},
      {u"x+2[a]", u"xab xaab", 900, false, false},
      {u"^$[0-9]", high + u"5x\u0011", 900, true, true},
      {u"[0-9]+[ab]^*[^a]", std::u16string(300, u'a') + u"x", 900, true, true},
      {u"a$b", u"aab\r\nab", 900, false, false},
      {u"$\u0086+3??[0-9]+", high + u"7", 900, true, true},
      {u"*b*[ab]+[a-z]+[a-z]", u"aaaaaaab", 900, false, false},
  };
  const UnixReading unixReading;
  for (const Case& c : cases) {
    std::u16string text;
    while (text.size() < c.units) text += c.unit;
    text.resize(c.units);
    g_bCaseSensitive = c.caseSensitive ? 1 : 0;
    SetSearchProfile(c.unix ? &unixReading : nullptr);
    const std::vector<std::string> fast = Run(true, c.search, text);
    EXPECT_EQ(fast, Run(false, c.search, text))
        << "'" << Show(c.search) << "' over '" << Show(c.unit) << "' cs=" << c.caseSensitive << " unix=" << c.unix;
  }
  SetSearchProfile(nullptr);
}

// The same pieces put together at random over texts of long runs, high units
// and line breaks, in both case modes and readings.
TEST_F(DoomedAttempts, RandomChainsOverRunsAgreeWithAttemptsMadeAlone) {
  const std::vector<std::u16string> pieces = {u"*",     u"+",    u"?",     u"a",      u"ab",     u"\u0086", u"[0-9]",
                                              u"(x|y)", u"+[a-z]", u"*[ab]", u"\u0011", u"+2[a]",  u"+3[ab]", u"$",
                                              u"^",     u"*[^a]", u"+\u0086", u"x"};
  const std::vector<std::u16string> units = {u"\u0086", u"a", u"ab", u"\u0086\u0086\u0086\u00865x\u0011", u"aaab",
                                             u"ab\n",   u"a b 1x", u"aab\r\n"};
  const UnixReading unixReading;
  std::mt19937 random(4711);
  size_t withHits = 0;
  for (int round = 0; round < 400; ++round) {
    std::u16string search;
    const size_t elements = 1 + random() % 5;
    for (size_t i = 0; i < elements; ++i) search += pieces[random() % pieces.size()];
    std::u16string unit = units[random() % units.size()];
    if (random() % 3 == 0) unit = std::u16string(20 + random() % 120, unit[0]) + units[random() % units.size()];
    std::u16string text;
    const size_t length = 100 + random() % 500;
    while (text.size() < length) text += unit;
    text.resize(length);
    g_bCaseSensitive = random() % 2;
    const bool unix = random() % 2 != 0;
    SetSearchProfile(unix ? &unixReading : nullptr);
    const std::vector<std::string> fast = Run(true, search, text);
    ASSERT_EQ(fast, Run(false, search, text))
        << "'" << Show(search) << "' over '" << Show(unit) << "' cs=" << g_bCaseSensitive << " unix=" << unix;
    if (fast.size() > 1) ++withHits;
  }
  SetSearchProfile(nullptr);
  EXPECT_GE(withHits, 60u);
}

}  // namespace
