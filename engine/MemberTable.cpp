// The remembered member tables; see MemberTable.h.
#include "engine/MemberTable.h"

#include <array>

#include "engine/Escape.h"

namespace {

// Enough for the set nodes of a long chain: where they do not all fit, every
// Search call (one per hit) rebuilds the tables of those pushed out.
constexpr size_t kSlots = 64;

// FoldCase of the units below 256, worked out once: a table is built from
// them whenever a node's chars or the case flag change, or a slot is reused.
const char16_t* LowFolds() {
  static const auto folds = [] {
    std::array<char16_t, 256> f{};
    for (unsigned u = 0; u < 256; ++u) f[u] = FoldCase(static_cast<char16_t>(u));
    return f;
  }();
  return folds.data();
}

void Build(const std::u16string& chars, bool caseSensitive, CMemberTable& table) {
  uint64_t present[4] = {0, 0, 0, 0};
  for (char16_t c : chars)
    if (c < 256) present[c >> 6] |= uint64_t{1} << (c & 63);
  auto member = [&](char16_t v) {
    if (v < 256) return ((present[v >> 6] >> (v & 63)) & 1) != 0;
    return chars.find(v) != std::u16string::npos;
  };
  const char16_t* folds = LowFolds();
  for (unsigned u = 1; u < 256; ++u) {  // unit 0 is never a member
    const auto unit = static_cast<char16_t>(u);
    if (member(caseSensitive ? unit : folds[u])) table.m_bits[u >> 6] |= uint64_t{1} << (u & 63);
  }
}

}  // namespace

CMemberTable::CRemembered& CMemberTable::Slot(const CUnicodeExpression* p) {
  static CRemembered s_tables[kSlots];
  static size_t s_victim = 0;
  CRemembered& hashed = s_tables[(reinterpret_cast<uintptr_t>(p) >> 4) % kSlots];
  if (hashed.node == p) return hashed;
  // Nodes of one chain whose addresses share a slot must not push each other
  // out on every run: any slot holding p's table will do.
  for (CRemembered& r : s_tables)
    if (r.node == p) return r;
  CRemembered& victim = s_tables[s_victim];
  s_victim = (s_victim + 1) % kSlots;
  return victim;
}

const CMemberTable& CMemberTable::Rebuild(CRemembered& slot, const CUnicodeExpression* p, uint32_t stamp) {
  if (slot.node == p && slot.caseSensitive == g_bCaseSensitive && slot.chars == p->chars) {
    slot.stamp = stamp;
    return slot.table;
  }
  slot.node = p;
  slot.caseSensitive = g_bCaseSensitive;
  slot.stamp = stamp;
  slot.chars = p->chars;
  slot.table = CMemberTable{};
  Build(p->chars, g_bCaseSensitive != 0, slot.table);
  return slot.table;
}
