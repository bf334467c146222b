// Start filters of the forward placement: a rough scan for units that may
// begin a repetition, each candidate then judged as the comparison would.
#include "engine/StartFilter.h"

#include <algorithm>

#include "engine/Escape.h"
#include "engine/Match.h"
#include "engine/MemberTable.h"

char16_t FoldUnit(char16_t u) {
  if (u < 128) return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - (u'a' - u'A')) : u;
  return FoldCase(u);
}

bool CStartFilter::Build(const CUnicodeExpression* p) {
  m_node = p;
  const bool fold = !g_bCaseSensitive;
  if (!p->isSet) {
    for (const CUnicodeExpression* a = p; a != nullptr; a = a == p ? p->alternative : a->alternative) {
      if (a->chars.empty() || !m_units.Add(a->chars[0], fold)) return false;
    }
    return true;
  }
  if (p->anyChar && p->chars.empty() && p->stopAtLineEnd && p->next == nullptr) {
    // A wildcard that stops at line ends and control units, with nothing
    // after it: it always looks at its first unit (with a follower it may
    // take its units unseen).
    m_anyButStops = true;
    m_useUnits = false;
    m_ascii[0] = ~uint64_t{0} & ~uint64_t{0x1FF} & ~(uint64_t{1} << 0x0A) & ~(uint64_t{1} << 0x0D);
    m_ascii[1] = ~uint64_t{0};
    m_high = true;
    return true;
  }
  if (p->anyChar || p->chars.empty()) return false;
  m_useUnits = p->chars.size() <= kMaxScanUnits;
  for (size_t k = 0; m_useUnits && k < p->chars.size(); ++k) m_useUnits = m_units.Add(p->chars[k], fold);
  if (m_useUnits) return true;
  uint64_t low = 0, high = 0;
  bool above = fold;  // units from 0x80 on may fold to a member
  for (char16_t u : p->chars) {
    const unsigned v = u;
    if (v >= 0x80) above = true;
    else if (v < 64) low |= uint64_t{1} << v;
    else high |= uint64_t{1} << (v - 64);
    if (fold && v >= u'A' && v <= u'Z') high |= uint64_t{1} << (v + 32 - 64);
  }
  m_ascii[0] = low;
  m_ascii[1] = high;
  m_high = above;
  return true;
}

int32_t CStartFilter::Rough(const CTextView& b, int32_t from, int32_t to) const {
  if (m_useUnits) return ScanForUnits(b, from, to, m_units);
  for (int32_t i = std::max(from, 0); i < to; ++i) {
    const int32_t u = b.Unit(i);
    if (u >= 0x80 ? m_high : ((m_ascii[u >> 6] >> (u & 63)) & 1) != 0) return i;
  }
  return to;
}

// As the first step of a set run or of a literal comparison judges the unit.
bool CStartFilter::Begins(int32_t unit) const {
  if (unit < 0) return false;
  const auto u = static_cast<char16_t>(unit);
  const CUnicodeExpression* p = m_node;
  if (m_anyButStops) return !(u <= 0x0008 || u == 0x000A || u == 0x000D);
  if (p->isSet) {
    if (u < 256) return CMemberTable::For(p).Has(u);
    return p->chars.find(g_bCaseSensitive ? u : FoldCase(u)) != std::u16string::npos;
  }
  const char16_t v = g_bCaseSensitive ? u : FoldUnit(u);
  for (const CUnicodeExpression* a = p; a != nullptr; a = a == p ? p->alternative : a->alternative)
    if (a->chars[0] == v) return true;
  return false;
}

// Whether one of the literal's alternatives lies whole at unit i.
bool CStartFilter::LiteralAt(const CTextView& b, int32_t i) const {
  for (const CUnicodeExpression* a = m_node; a != nullptr; a = a == m_node ? m_node->alternative : a->alternative)
    if (LiteralLiesAt(a->chars, b, i)) return true;
  return false;
}

int32_t CStartFilter::Scan(const CTextView& b, int32_t from, int32_t to) const {
  for (int32_t i = from; i < to; ++i) {
    i = Rough(b, i, to);
    if (i >= to) return to;
    if (m_node->isSet ? Begins(b.Unit(i)) : LiteralAt(b, i)) return i;
  }
  return to;
}

// Answers a scan from what an earlier one over the same text found, going on
// from where that one stopped; windows of successive attempts overlap.
template <class Find>
int32_t CStartFilter::Remembered(CMemo& m, const CTextView& b, int32_t from, int32_t to, int64_t wanted,
                                 const Find& find) {
  from = std::max(from, 0);
  to = std::min(to, b.Size());
  if (from >= to) return to;
  const uint32_t generation = ScanTextGeneration();
  const bool known = m.valid && m.data == b.data && m.units == b.units && m.extraLineFeed == b.extraLineFeed &&
                     m.generation == generation && m.wanted == wanted && m.from <= from && from <= m.end;
  if (known && m.found) return std::min(m.end, to);
  if (known && to <= m.end) return to;
  if (!known) m = CMemo{b.data, b.units, b.extraLineFeed, generation, from, from, false, true, wanted};
  const int32_t found = find(m.end, to);
  m.end = found;
  m.found = found < to;
  return found;
}

int32_t CStartFilter::Next(const CTextView& b, int32_t from, int32_t to) const {
  return Remembered(m_memo, b, from, to, 0, [&](int32_t f, int32_t t) { return Scan(b, f, t); });
}

// A run shorter than wanted holds no start of a long enough one either.
int32_t CStartFilter::ScanRuns(const CTextView& b, int32_t from, int32_t to, int64_t wanted) const {
  for (int64_t i = from; i < to;) {
    i = Scan(b, static_cast<int32_t>(i), to);
    if (i >= to) break;
    const int64_t run = SetMembersFrom(m_node, b, i, wanted);
    if (run >= wanted) return static_cast<int32_t>(i);
    i += std::max<int64_t>(run, 1);
  }
  return to;
}

int32_t CStartFilter::NextRun(const CTextView& b, int32_t from, int32_t to, int64_t wanted) const {
  return Remembered(m_runMemo, b, from, to, wanted, [&](int32_t f, int32_t t) { return ScanRuns(b, f, t, wanted); });
}

const CStartFilter* StartFilterFor(const CUnicodeExpression* p, CStartFilter& local) {
  struct CRemembered {
    const CUnicodeExpression* node = nullptr;
    int32_t caseSensitive = 0;
    uint32_t stamp = 0;
    bool usable = false;
    CStartFilter filter;
  };
  static CRemembered s_filters[16];
  const uint32_t stamp = ScanScopeStamp();
  if (stamp == 0) return local.Build(p) ? &local : nullptr;
  // Looked up by node, so that the nodes of one chain do not push each other out.
  static int s_victim = 0;
  CRemembered* found = nullptr;
  for (CRemembered& r : s_filters)
    if (r.node == p && r.stamp == stamp) found = &r;
  if (found == nullptr) {
    found = &s_filters[s_victim];
    s_victim = (s_victim + 1) % 16;
  }
  CRemembered& slot = *found;
  if (slot.stamp != stamp || slot.node != p || slot.caseSensitive != g_bCaseSensitive) {
    slot.node = p;
    slot.caseSensitive = g_bCaseSensitive;
    slot.stamp = stamp;
    slot.filter = CStartFilter{};
    slot.usable = slot.filter.Build(p);
  }
  return slot.usable ? &slot.filter : nullptr;
}
