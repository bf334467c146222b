// Candidates that conditions refuse and that grow from the same start at each
// attempt (a wildcard before a literal): a plain literal condition, or a
// literal that all hits of a condition take, is looked for only in the part
// the last candidate did not hold, a condition that can take no unit ("!()")
// is decided without searching, and what the scan found in the text outlives
// the conditions' own searches. Evaluations must be the
// same as with every condition searched in full (g_bFastScan off).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FastScanFixture.h"

namespace {

class GrowingCandidates : public FastScanFixture {};

TEST_F(GrowingCandidates, EvaluationsAgreeWithEveryConditionSearchedInFull) {
  const std::vector<std::u16string> searches = {
      u"+ !(q)zz", u"+ zz",      u"+ !(zz)",    u"+ !()zz",    u"+ !()",   u"+ !(q)z z",  u"+ !(q)(zz)",
      u"* !(b)az", u"+a!(z)za",  u"+ !(a)!(b)", u"+ !(\u00E9)", u"?+ !(q)zz", u"+ !(|)zz", u"+[a-z ]!(q)zz",
      // Conditions that are not plain literals, with a literal all their hits
      // take (or none: "*(zz)", alternatives, a line feed that may be the
      // one after the candidate's end).
      u"+ !(q)+(zz)", u"+ !(q)a*z", u"+ !(q)b*(\u00C9\u00C9\u00C9)", u"+ !(a*z)", u"+ !(q)*(zz)", u"+ !(q)(z|a)",
      u"+z!(q)(z\\n)", u"+z!(q)+2(z\\n)", u"+ !(q)+[ab]z z", u"+z!(q)(z\\n)$", u"+z!(q)+(z\\n)*$", u"+z!(q)z$"};
  // Long lines of short words: each refused candidate reaches one word
  // further. 'q' is rare, so that "!(q)" seldom refuses on its own.
  const std::u16string pool = u"aabbz  z\u00C9";
  const size_t withHits = BothOverGeneratedTexts(searches, {60, 700, 3000}, 11, [&](uint32_t r) {
    if ((r >> 25) == 0) return std::u16string(u"\r\n");  // now and then a new line
    if ((r >> 25) == 1) return std::u16string(u"q");
    return std::u16string(1, pool[(r >> 16) % pool.size()]);
  });
  const size_t without = 2 * 3 * searches.size() - withHits;
  EXPECT_GE(withHits, 30u);
  EXPECT_GE(without, 10u);
}

TEST_F(GrowingCandidates, RefusedCandidatesGrowByHand) {
  // "ab ", "ab cd " and "ab cd ef " are refused: none holds "zz". Then a
  // literal ("d e") that straddles where the last refused candidate ended,
  // in candidates too long to be compared directly.
  const std::u16string text = u"ab cd ef zz gh \r\nz z\r\nqz zq z";
  std::u16string words;
  for (int i = 0; i < 12; ++i) words += u"ab ";
  ExpectHits(Both(1, u"+ !(q)d e", words + u"cd ef zz"), {{0, 0, (words + u"cd ef ").c_str()}});
  ExpectHits(Both(1, u"+ !(q)+(d e)", words + u"cd ef zz"), {{0, 0, (words + u"cd ef ").c_str()}});
  ExpectHits(Both(1, u"+ !(q)zz", text), {{0, 0, u"ab cd ef zz "}});
  ExpectHits(Both(1, u"+ !()zz", text), {{0, 0, u"ab cd ef zz "}});
  ExpectHits(Both(1, u"+ !(q)d e", text), {{0, 0, u"ab cd ef "}});
  // A condition that can take no unit never holds, so "!()" alone refuses nothing.
  ExpectHits(Both(1, u"+ !()", u"ab cd"), {{0, 0, u"ab "}});
}

}  // namespace
