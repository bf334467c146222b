// The evaluation road from two expressions, the case flag and a sample text to
// the hit list, the replaced text and the current hit. The wizard's sheet
// derives from it; the command-line tool uses it as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/HitTexts.h"
#include "search/UnicodeSearcher.h"

class CZyHit {
public:
  int32_t m_nPos = 0;
  int32_t m_nLine = 0;
  // The whole found text and its replacement, then the text of every node and
  // of every replace element. In m_aHits these look into the model's pool,
  // which the next FindHits rewrites; copies of a hit keep their own.
  CHitText m_strFound;
  CHitText m_strReplacement;
  CHitTexts m_aItemFound;
  CHitTexts m_aItemReplace;
};
// A search for every character writes millions of hits and the replaced text
// reads them all again: the record's size is what both of them cost.
static_assert(sizeof(void*) != 8 || sizeof(CZyHit) == 72, "a hit record should stay at 72 bytes");

class CEvalModel {
public:
  CEvalModel() = default;
  CEvalModel(const CEvalModel&) = delete;
  CEvalModel& operator=(const CEvalModel&) = delete;
  virtual ~CEvalModel();

  // Replaces m_pSearcher; on a compile error there is no searcher and the
  // CExpressionError reaches the caller.
  void CreateSearcher();
  // Rebuilds m_aHits (also empties it when CreateSearcher throws, then rethrows).
  void FindHits();
  // Rebuilds m_strReplaced; returns the shift of the current hit in characters.
  int32_t BuildReplacedText();

  CUnicodeSearcher* m_pSearcher = nullptr;  // owned
  std::vector<CZyHit> m_aHits;
  std::u16string m_strSample;
  std::u16string m_strReplaced;
  int32_t m_nCurHit = 0;

  // The expressions and the case flag (the Sample Text page's fields in the wizard).
  std::u16string m_strSearch;
  std::u16string m_strReplace;
  int32_t m_bCaseSensitive = 0;

private:
  // The search loop of FindHits; used = how many entries of m_aHits hold hits
  // of this run so far.
  void FindHitsInto(size_t& used);

  CHitTextPool m_poolItems;  // the texts that m_aHits' item arrays look at
  std::u16string m_strScratch;  // a replace element's preview, before it is pooled
};
