// The last line feed below an index, as a line anchor at the head of a chain
// looks for it: every answer agrees with a plain look down, inside a search's
// scope (where answers are remembered) and outside it, with the view's virtual
// line feed, and after a nested scope has scanned another text.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "engine/LastLineFeed.h"
#include "engine/TextScan.h"

namespace {

int32_t Reference(const CTextView& view, int32_t lo, int32_t hi) {
  for (int32_t i = hi; i >= lo && i >= 0; --i)
    if (view.Unit(i) == 0x000A) return i;
  return -1;
}

std::u16string RandomText(std::mt19937& random, size_t units, unsigned breakOneIn) {
  std::u16string text;
  for (size_t i = 0; i < units; ++i) text += random() % breakOneIn == 0 ? u'\n' : static_cast<char16_t>(u'a' + random() % 3);
  return text;
}

class LastLineFeedTest : public ::testing::Test {
protected:
  void TearDown() override { g_bFastScan = 1; }
};

// Queries as a moving window asks them (the top mostly growing, the bottom
// at 0 or near the top), with some lower and out-of-range ones mixed in.
TEST_F(LastLineFeedTest, AgreesWithAPlainLookDown) {
  std::mt19937 random(4711);
  const CTextView other(u"x\ny\n");
  size_t found = 0, none = 0;
  for (int round = 0; round < 300; ++round) {
    g_bFastScan = round % 5 == 0 ? 0 : 1;
    const std::u16string text = RandomText(random, random() % 400, 1 + random() % 60);
    const CTextView view(text.data(), static_cast<int32_t>(text.size()), random() % 2 == 0);
    const bool scoped = round % 3 != 0;
    std::optional<CScanMemoScope> scope;
    if (scoped) scope.emplace();
    int32_t hi = -2;
    for (int q = 0; q < 60; ++q) {
      const int kind = static_cast<int>(random() % 10);
      if (kind < 6) {
        hi += static_cast<int32_t>(random() % 12);
      } else if (kind < 8) {
        hi -= static_cast<int32_t>(random() % 30);
      } else if (kind == 8) {
        hi = view.Size() + static_cast<int32_t>(random() % 3);
      } else {
        const CScanMemoScope nested;  // another text in between
        EXPECT_EQ(LastLineFeed(other, 0, 3), 3);
        continue;
      }
      const int32_t lo = random() % 2 == 0 ? static_cast<int32_t>(random() % 3) - 1 : hi - static_cast<int32_t>(random() % 20);
      const int32_t expected = Reference(view, lo, std::min(hi, view.Size() - 1));
      ASSERT_EQ(LastLineFeed(view, lo, hi), expected)
          << "round " << round << " query " << q << " lo " << lo << " hi " << hi << (scoped ? " scoped" : "");
      ++(expected >= 0 ? found : none);
    }
  }
  EXPECT_GE(found, 2000u);
  EXPECT_GE(none, 1000u);
}

TEST_F(LastLineFeedTest, TheVirtualLineFeedCounts) {
  const std::u16string text = u"ab\ncd";
  const CScanMemoScope scope;
  const CTextView withFeed(text.data(), 5, true);
  const CTextView without(text.data(), 5, false);
  EXPECT_EQ(LastLineFeed(withFeed, 0, 5), 5);
  EXPECT_EQ(LastLineFeed(withFeed, 3, 4), -1);
  EXPECT_EQ(LastLineFeed(withFeed, 0, 4), 2);
  EXPECT_EQ(LastLineFeed(without, 0, 5), 2);
  EXPECT_EQ(LastLineFeed(without, 3, 9), -1);
}

}  // namespace
