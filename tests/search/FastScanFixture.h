// A fixture for tests that evaluate with the fast scans (g_bFastScan) on and
// off and require the two to agree in every field of every hit, in the
// replaced text and in the shift.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "SearchTestUtil.h"
#include "engine/TextScan.h"
#include "search/EvalModel.h"

struct CEvaluation {
  std::vector<CZyHit> hits;
  std::u16string replaced;
  int32_t shift = 0;
};

// Evaluations with the fast scans on and off, compared in every field.
class FastScanFixture : public SearchFixture {
protected:
  void TearDown() override {
    g_bFastScan = 1;
    SearchFixture::TearDown();
  }

  static CEvaluation Run(bool fast, int32_t caseSensitive, const std::u16string& search, const std::u16string& replace,
                         const std::u16string& text) {
    g_bFastScan = fast ? 1 : 0;
    g_bCaseSensitive = caseSensitive;
    CEvalModel model;
    model.m_bCaseSensitive = caseSensitive;
    Evaluate(model, search, replace, text, 1);
    CEvaluation e;
    e.shift = model.BuildReplacedText();
    e.hits = model.m_aHits;
    e.replaced = model.m_strReplaced;
    g_bFastScan = 1;
    return e;
  }

  // Both ways; returns the fast one after checking that they agree.
  static CEvaluation Both(int32_t caseSensitive, const std::u16string& search, const std::u16string& text,
                          const std::u16string& replace = u"<%1>") {
    const CEvaluation fast = Run(true, caseSensitive, search, replace, text);
    const CEvaluation slow = Run(false, caseSensitive, search, replace, text);
    const std::string what = "expression '" + Show(search) + "' template '" + Show(replace) + "' case " +
                             std::to_string(caseSensitive) + ", " + std::to_string(text.size()) + " units";
    EXPECT_EQ(fast.hits.size(), slow.hits.size()) << what;
    for (size_t i = 0; i < std::min(fast.hits.size(), slow.hits.size()); ++i) {
      EXPECT_EQ(Describe(fast.hits[i]), Describe(slow.hits[i])) << what << ", hit " << i;
      if (Describe(fast.hits[i]) != Describe(slow.hits[i])) break;
    }
    EXPECT_TRUE(fast.replaced == slow.replaced) << what;
    EXPECT_EQ(fast.shift, slow.shift) << what;
    return fast;
  }

  // Both for every search over texts generated from `piece` (see
  // GeneratedText) at each length, in both case modes, the generator seeded
  // with seed plus the case flag; returns how many evaluations had hits.
  template <class Piece>
  static size_t BothOverGeneratedTexts(const std::vector<std::u16string>& searches,
                                       std::initializer_list<size_t> lengths, uint32_t seed, const Piece& piece) {
    size_t withHits = 0;
    for (int32_t caseSensitive : {0, 1}) {
      uint32_t x = seed + static_cast<uint32_t>(caseSensitive);
      for (size_t length : lengths) {
        for (const std::u16string& search : searches) {
          if (!Both(caseSensitive, search, GeneratedText(x, length, piece)).hits.empty()) ++withHits;
        }
      }
    }
    return withHits;
  }

  struct CExpectedHit {
    int32_t pos;
    int32_t line;
    const char16_t* found;
  };
  // Each hit's position, line and found text, in order.
  static void ExpectHits(const CEvaluation& e, std::initializer_list<CExpectedHit> expected) {
    ASSERT_EQ(e.hits.size(), expected.size());
    size_t i = 0;
    for (const CExpectedHit& x : expected) {
      EXPECT_EQ(e.hits[i].m_nPos, x.pos) << i;
      EXPECT_EQ(e.hits[i].m_nLine, x.line) << i;
      EXPECT_EQ(e.hits[i].m_strFound, x.found) << i;
      ++i;
    }
  }
};
