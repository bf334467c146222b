// The evaluation road: a new searcher from the two expressions, every hit of it
// in the sample text, and the sample text with every hit replaced.
#include "search/EvalModel.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "search/SearcherQuickRun.h"

namespace {

// The searcher works with int32 byte lengths; keep two spare units for the
// end-of-text line feed and the one-character step after an empty hit.
constexpr size_t kMaxSampleUnits = (static_cast<size_t>(INT32_MAX) - 4) / 2;

// Millions of short hits make both passes over the hit records walks through
// memory: the records this many hits ahead are fetched early.
constexpr size_t kHitsAhead = 16;

}  // namespace

CEvalModel::~CEvalModel() { delete m_pSearcher; }

void CEvalModel::CreateSearcher() {
  delete m_pSearcher;
  m_pSearcher = nullptr;  // a failed construction leaves no searcher behind
  m_pSearcher = new CUnicodeSearcher(&m_strSearch, &m_strReplace);
}

void CEvalModel::FindHits() {
  try {
    CreateSearcher();
    if (m_strSample.size() > kMaxSampleUnits) throw std::length_error("the sample text is too long to search");
  } catch (...) {
    m_aHits.clear();
    throw;
  }

  // The hits of the previous run are overwritten in place and the pool keeps
  // its memory, so that a repeated evaluation allocates next to nothing per
  // hit. Those beyond the new count go at the end.
  size_t used = 0;
  m_poolItems.Clear();  // only hits of this run look at it from here on
  try {
    FindHitsInto(used);
  } catch (...) {
    m_aHits.erase(m_aHits.begin() + static_cast<std::ptrdiff_t>(used), m_aHits.end());
    throw;
  }
  m_aHits.erase(m_aHits.begin() + static_cast<std::ptrdiff_t>(used), m_aHits.end());
}

void CEvalModel::FindHitsInto(size_t& used) {
  int32_t base = 0;
  int32_t remaining = static_cast<int32_t>(2 * m_strSample.size());
  int32_t lastLineEnd = 0;
  int32_t lineCount = 0;
  const char16_t* text = m_strSample.data();

  // The buffer is read only: the searcher supplies the end-of-text line feed
  // itself, so the sample is never written to.
  auto search = [&] { return m_pSearcher->SearchOn(text + base / 2, remaining, &lastLineEnd, &lineCount); };
  // A chain of one set takes most hits the quick way, inline (nothing but the call differs).
  const bool quickRuns = m_pSearcher->QuickLoneRunsApply();
  auto next = [&] {
    const int32_t quick = quickRuns ? m_pSearcher->NextQuickLoneRun(text + base / 2, remaining, &lastLineEnd, &lineCount) : -1;
    return quick >= 0 ? quick : search();
  };

  // The two per-hit arrays have one entry per node and per element.
  std::vector<const CUnicodeExpression*> nodes;
  for (const CUnicodeExpression* node = m_pSearcher->GetSearchNode(0); node != nullptr; node = node->next) {
    nodes.push_back(node);
  }
  std::vector<CUnicodeReplaceExpression*> elements;
  for (CUnicodeReplaceExpression* e = m_pSearcher->replaceHead; e != nullptr; e = e->Next()) elements.push_back(e);
  if (nodes.size() > INT32_MAX || elements.size() > INT32_MAX) throw std::length_error("too many nodes or elements");
  const CUnicodeExpression* lone = nodes.size() == 1 ? nodes[0] : nullptr;
  // A template of one reference without a counter or fill: its preview is
  // the replacement itself, which is then pooled as it is.
  const bool previewIsReplacement = elements.size() == 1 && elements[0]->IsPlainReference();
  // And where that reference is to the one node, both texts are pooled at once.
  const CUnicodeReplaceExpression* loneReference =
      lone != nullptr && previewIsReplacement && elements[0]->Referenced() == lone ? elements[0] : nullptr;
  auto changeCase = [loneReference](char16_t* first, char16_t* last) { loneReference->ChangeCaseOf(first, last); };

  int32_t end = search();
  m_pSearcher->Reset(false);
  // Kept here: the vector's size is a division by the record's size.
  size_t slots = m_aHits.size();
  while (end >= 0) {
    if (used == slots) {
      m_aHits.emplace_back();
      slots = m_aHits.size();
    }
    // The records of the last run are written over; fetched ahead, the writes do not wait for them.
    if (used + kHitsAhead < slots) __builtin_prefetch(&m_aHits[used + kHitsAhead], 1);
    // Counted only once complete: a hit that cannot be completed (out of
    // memory) is taken out again with the old ones.
    CZyHit& hit = m_aHits[used];
    // The hit's pool entries, in order: the found text (unless a lone node's
    // text is it), the node texts, the replacement (unless the one element's
    // preview is it), the element texts. Should an entry fail, the hit is not
    // counted and the entries added so far are merely unused.
    size_t nodesFirst = 0;
    size_t foundUnits = 0;
    if (lone != nullptr) {
      foundUnits = lone->matchText.size();
      if (loneReference != nullptr) {
        nodesFirst = m_poolItems.AddTwice(lone->matchText, changeCase);  // and the replacement after it
      } else {
        nodesFirst = m_poolItems.Count();
        m_poolItems.Add(lone->matchText);
      }
    } else {
      nodesFirst = m_poolItems.Count();
      std::u16string& found = m_poolItems.OpenUnits();
      const size_t from = found.size();
      for (const CUnicodeExpression* node : nodes) found += node->matchText;
      foundUnits = found.size() - from;
      m_poolItems.Close();
      ++nodesFirst;
      for (const CUnicodeExpression* node : nodes) m_poolItems.Add(node->matchText);
    }
    const size_t replacementAt = loneReference != nullptr ? nodesFirst + 1 : m_poolItems.Count();
    if (loneReference == nullptr) {
      if (previewIsReplacement) {
        elements[0]->AppendPlainReference(m_poolItems.OpenUnits());  // what AppendReplacement writes for it
      } else {
        m_pSearcher->AppendReplacement(m_poolItems.OpenUnits());  // advances the counters, once per hit
      }
      m_poolItems.Close();
    }
    const size_t elementsFirst = previewIsReplacement ? replacementAt : replacementAt + 1;
    if (!previewIsReplacement) {
      for (CUnicodeReplaceExpression* e : elements) {
        if (const CUnicodeExpression* referenced = e->Referenced()) {
          m_strScratch = referenced->matchText;
          e->ApplyTransform(m_strScratch, false);  // the preview, without advancing a counter
          m_poolItems.Add(m_strScratch);
        } else {
          m_poolItems.Add(e->chars);
        }
      }
    }
    hit.m_strFound.View(&m_poolItems, lone != nullptr ? nodesFirst : nodesFirst - 1);
    hit.m_strReplacement.View(&m_poolItems, replacementAt);
    hit.m_aItemFound.View(&m_poolItems, nodesFirst, nodes.size());
    hit.m_aItemReplace.View(&m_poolItems, elementsFirst, elements.size());
    hit.m_nPos = base + end - 2 * static_cast<int32_t>(foundUnits);
    hit.m_nLine = lineCount;
    ++used;

    // Move on without ever searching twice at one place or with a negative length.
    if (end > remaining) break;  // the hit lies on the line feed after the text
    if (end == 0) {
      // Only an anchor's line break at the scan start: step over one character.
      if (remaining < 2) break;
      base += 2;
      remaining -= 2;
    } else {
      base += end;
      remaining -= end;
      if (base % 2 != 0) {
        // An end inside a unit: go on after that unit, searching whole units only.
        if (remaining < 1) break;
        ++base;
        --remaining;
      }
    }
    lastLineEnd = 0;  // the line count carries on
    end = next();
  }
}

int32_t CEvalModel::BuildReplacedText() {
  // Written straight into the string's memory, which is kept from one call to
  // the next: with millions of short pieces the checks of append would cost
  // more than the copying. The old text is written over rather than cleared,
  // so that resize zero-fills only what grows beyond it.
  std::u16string& out = m_strReplaced;
  size_t used = 0;
  // The string's memory and size, read again only when it grows.
  char16_t* data = out.data();
  size_t size = out.size();
  auto room = [&](size_t more) {
    if (more <= size - used) return;
    if (more > out.max_size() - used) throw std::length_error("the replaced text is too long");
    const size_t want = used + more;
    out.resize(std::max({want, size + size / 2, m_strSample.size() + 64}));
    data = out.data();
    size = out.size();
  };
  auto put = [&](const char16_t* from, size_t n) {
    room(n);
    char16_t* to = data + used;
    if (n <= 8) {
      for (size_t k = 0; k < n; ++k) to[k] = from[k];
    } else {
      std::memcpy(to, from, n * sizeof(char16_t));
    }
    used += n;
  };

  int64_t shift = 0;
  int64_t prevEnd = 0;
  const auto sampleSize = static_cast<int64_t>(m_strSample.size());
  const char16_t* sample = m_strSample.data();
  const size_t hitCount = m_aHits.size();
  const size_t beforeCurrent = m_nCurHit < 0 ? 0 : std::min(static_cast<size_t>(m_nCurHit), hitCount);
  for (size_t i = 0; i < hitCount; ++i) {
    if (i + kHitsAhead < hitCount) __builtin_prefetch(&m_aHits[i + kHitsAhead]);
    const CZyHit& hit = m_aHits[i];
    const int64_t start = hit.m_nPos / 2;
    const int64_t from = std::max<int64_t>(prevEnd, 0);
    const int64_t count = std::max<int64_t>(start - prevEnd, 0);
    if (count > 0 && from < sampleSize) put(sample + from, static_cast<size_t>(std::min(count, sampleSize - from)));
    const std::u16string_view replacement = hit.m_strReplacement;
    const auto foundSize = static_cast<int64_t>(hit.m_strFound.size());
    put(replacement.data(), replacement.size());
    prevEnd = start + foundSize;
    if (i < beforeCurrent) shift += static_cast<int64_t>(replacement.size()) - foundSize;
  }
  const int64_t from = std::max<int64_t>(prevEnd, 0);
  if (from < sampleSize) put(sample + from, static_cast<size_t>(sampleSize - from));
  out.resize(used);
  return static_cast<int32_t>(std::clamp<int64_t>(shift, INT32_MIN, INT32_MAX));
}
