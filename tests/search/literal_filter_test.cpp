// The forward placement passes over positions where no alternative of a
// literal lies whole, not only where its first unit is missing: a literal
// whose first unit is frequent but whose text is rare must not be compared at
// each of those units in every attempt. Evaluations must be the same as with
// every position tried (g_bFastScan off): literals and groups after a placed
// node, with alternatives of several lengths, folded units, line breaks and
// the end of the text, in both case modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FastScanFixture.h"

namespace {

class LiteralFilter : public FastScanFixture {};

TEST_F(LiteralFilter, EvaluationsAgreeWithEveryPositionTried) {
  const std::vector<std::u16string> searches = {
      u"x+(cq)",   u"x+(cq",      u"x+(cq|dq)", u"x+(c|cqd)", u"x(cq)",      u"x*(cq)",  u"x+3(cq)",
      u"x+(cq)d",  u"[0-9]+(cq)", u"?+(cq)",    u"x+(\u00E9q)", u"x+(q\\n)", u"+[xd]+(cq)", u"x+(cq)!(d)",
      // Placed first: where the filter stops is where the hit lies.
      u"+(cq)", u"+(cq|dq)*d", u"+(dq|cq)", u"+(c|cqd)*q", u"+(q\\n)"};
  // 'c' and 'x' are frequent, "cq" rare; '\u00C9' folds to '\u00E9' only
  // when case does not matter.
  const std::u16string pool = u"xcccdd qa1\u00E9\u00C9Q\r\n";
  const size_t withHits = BothOverGeneratedTexts(searches, {40, 300, 2500}, 7, [&](uint32_t r) {
    if ((r >> 27) == 0) return std::u16string(u"xcqcq");  // a rare hit
    return std::u16string(1, pool[(r >> 16) % pool.size()]);
  });
  EXPECT_GE(withHits, 40u);
}

TEST_F(LiteralFilter, RareLiteralAfterAFrequentOneByHand) {
  // Only the literal that follows its predecessor directly makes a hit; the
  // one further on must not be taken across the gap. (Positions in bytes,
  // lines from 0.)
  const std::u16string text = u"xc xcq xc cq xcqcq\r\nxCQ xcq";
  ExpectHits(Both(1, u"x+(cq)", text), {{6, 0, u"xcq"}, {26, 0, u"xcqcq"}, {48, 1, u"xcq"}});
  ExpectHits(Both(0, u"x+(cq)", text), {{6, 0, u"xcq"}, {26, 0, u"xcqcq"}, {40, 1, u"xCQ"}, {48, 1, u"xcq"}});
  // A literal that ends in a line break, at the very end of the text, found
  // by the filter (placed first, past the positions tried one by one).
  ExpectHits(Both(1, u"+(c\\n)", u"cccccccccccc\n"), {{22, 0, u"c\n"}});
}

}  // namespace
