// Storage of the remembered runs: a few slots, looked up by node, so that the
// nodes of one chain do not push each other out.
#include "engine/RunMemo.h"


CRunBelow::CMemo& CRunBelow::Slot(const CUnicodeExpression* p) {
  constexpr int kSlots = 8;
  static CMemo s_slots[kSlots];
  static int s_victim = 0;
  for (CMemo& m : s_slots)
    if (m.valid && m.node == p) return m;
  CMemo& m = s_slots[s_victim];
  s_victim = (s_victim + 1) % kSlots;
  m.valid = false;
  return m;
}
