// Storage of the remembered runs: a few slots, chosen by node.
#include "engine/RunMemo.h"

#include <cstdint>

CRunBelow::CMemo& CRunBelow::Slot(const CUnicodeExpression* p) {
  static CMemo s_slots[8];
  return s_slots[(reinterpret_cast<uintptr_t>(p) >> 4) % 8];
}
