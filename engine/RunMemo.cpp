// Storage of the remembered runs: a few slots, looked up by node, so that the
// nodes of one chain do not push each other out.
#include "engine/RunMemo.h"

namespace {

// The slot of p among kSlots, or the next one to be reused (emptied).
template <class Memo, int kSlots>
Memo& SlotOf(Memo (&slots)[kSlots], int& victim, const CUnicodeExpression* p) {
  for (Memo& m : slots)
    if (m.valid && m.node == p) return m;
  Memo& m = slots[victim];
  victim = (victim + 1) % kSlots;
  m.valid = false;
  return m;
}

}  // namespace

CRunBelow::CMemo& CRunBelow::Slot(const CUnicodeExpression* p) {
  static CMemo s_slots[8];
  static int s_victim = 0;
  return SlotOf(s_slots, s_victim, p);
}

CRunAbove::CMemo& CRunAbove::Slot(const CUnicodeExpression* p) {
  static CMemo s_slots[8];
  static int s_victim = 0;
  return SlotOf(s_slots, s_victim, p);
}
