// Helpers shared by the searcher and evaluation tests: readable 16-bit text in
// failure messages, and running a whole evaluation in one call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/TextScan.h"
#include "engine/UnicodeExpression.h"
#include "search/EvalModel.h"
#include "search/Profile.h"

// Shows control units and non-ASCII units as \uXXXX so failures are readable.
inline std::string Show(std::u16string_view s) {
  std::string out;
  for (char16_t u : s) {
    if (u >= 0x20 && u < 0x7F) {
      out += static_cast<char>(u);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}

// Every field of a hit in one line, for comparing two evaluations hit by hit.
inline std::string Describe(const CZyHit& h) {
  std::string out = "pos " + std::to_string(h.m_nPos) + " line " + std::to_string(h.m_nLine) + " found '" +
                    Show(h.m_strFound) + "' replacement '" + Show(h.m_strReplacement) + "' nodes";
  for (std::u16string_view s : h.m_aItemFound) out += " '" + Show(s) + "'";
  out += " elements";
  for (std::u16string_view s : h.m_aItemReplace) out += " '" + Show(s) + "'";
  return out;
}

// `units` units drawn from `pool` by a fixed generator: the same text for the
// same seed and salt on every run.
inline std::u16string FillerFrom(std::u16string_view pool, size_t units, uint32_t seed, uint32_t salt) {
  std::u16string s;
  uint32_t x = seed * 2654435761u + salt;
  while (s.size() < units) {
    x = x * 1664525u + 1013904223u;
    s += pool[(x >> 16) % pool.size()];
  }
  return s;
}

// A text of at least `length` units from a fixed generator that carries on in
// `x` from one text to the next: each step appends piece(x) for the
// generator's next value.
template <typename Piece>
std::u16string GeneratedText(uint32_t& x, size_t length, Piece piece) {
  std::u16string text;
  while (text.size() < length) {
    x = x * 1664525u + 1013904223u;
    text += piece(x);
  }
  return text;
}

// A piece for GeneratedText: in `runsIn16` of 16 steps a run of the filler
// unit 'k' (from `shortest` to shortest + span - 1 units, so that windows and
// positions are passed over), otherwise one unit of pool.
inline std::u16string FillerRunOrUnit(uint32_t x, uint32_t runsIn16, size_t shortest, size_t span,
                                      std::u16string_view pool) {
  if ((x >> 28) < runsIn16) return std::u16string(shortest + (x >> 20) % span, u'k');
  return std::u16string(1, pool[(x >> 16) % pool.size()]);
}

// Keeps the process-wide case flag and profile as each test found them.
class SearchFixture : public ::testing::Test {
public:
  struct SimpleHit {
    int32_t pos;
    std::u16string found;
    bool operator==(const SimpleHit&) const = default;
  };

protected:
  void SetUp() override {
    m_savedCase = g_bCaseSensitive;
    g_bCaseSensitive = 0;
    SetSearchProfile(nullptr);
  }
  void TearDown() override {
    g_bCaseSensitive = m_savedCase;
    SetSearchProfile(nullptr);
  }

  // FindHits and BuildReplacedText as the wizard runs them.
  static void Evaluate(CEvalModel& model, const std::u16string& search, const std::u16string& replace,
                       const std::u16string& sample, int32_t curHit = 0) {
    model.m_strSearch = search;
    model.m_strReplace = replace;
    model.m_strSample = sample;
    model.m_nCurHit = curHit;
    model.FindHits();
  }

  // An evaluation with the fast scans on or off, as one line per hit
  // (position, line, found text, each node's text) and one for the replaced
  // text: two ways of evaluating agree when their lines do.
  static std::vector<std::string> EvaluationLines(bool fast, const std::u16string& search,
                                                  const std::u16string& replace, const std::u16string& text) {
    struct CFastScanAs {
      explicit CFastScanAs(bool on) { g_bFastScan = on ? 1 : 0; }
      ~CFastScanAs() { g_bFastScan = 1; }
    } scan(fast);
    CEvalModel model;
    Evaluate(model, search, replace, text);
    model.BuildReplacedText();
    std::vector<std::string> out;
    for (const CZyHit& h : model.m_aHits) {
      std::string line = std::to_string(h.m_nPos) + " line " + std::to_string(h.m_nLine) + " '" + Show(h.m_strFound) + "'";
      for (std::u16string_view s : h.m_aItemFound) line += " '" + Show(s) + "'";
      out.push_back(line);
    }
    out.push_back("replaced '" + Show(model.m_strReplaced) + "'");
    return out;
  }

  static std::vector<SimpleHit> Hits(const CEvalModel& model) {
    std::vector<SimpleHit> out;
    for (const CZyHit& h : model.m_aHits) out.push_back({h.m_nPos, h.m_strFound.ToString()});
    return out;
  }

  static std::string ShowHits(const std::vector<SimpleHit>& hits) {
    std::string out;
    for (const SimpleHit& h : hits) out += "(" + std::to_string(h.pos) + ",'" + Show(h.found) + "') ";
    return out;
  }

private:
  int32_t m_savedCase = 0;
};
