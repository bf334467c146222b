// The pool of hit texts and the per-hit arrays that look into it.
#include "search/HitTexts.h"

#include <stdexcept>

void CHitTextPool::TooLong() { throw std::length_error("too much item text in the hits"); }

CHitText::CHitText(const CHitText& other) { *this = other; }

CHitText& CHitText::operator=(const CHitText& other) {
  if (this == &other) return *this;
  const std::u16string_view text = other.Text();
  if (text.empty()) {
    Release();
    return *this;
  }
  // A pool of its own, so that the copy outlives the evaluation it came from.
  auto* pool = new CHitTextPool;
  try {
    pool->Add(text);
  } catch (...) {
    delete pool;
    throw;
  }
  Release();
  m_pPool = pool;
  m_nIndex = 0;
  m_bOwned = true;
  return *this;
}

CHitText& CHitText::operator=(CHitText&& other) noexcept {
  if (this == &other) return *this;
  Release();
  m_pPool = other.m_pPool;
  m_nIndex = other.m_nIndex;
  m_bOwned = other.m_bOwned;
  other.m_pPool = nullptr;
  other.m_nIndex = 0;
  other.m_bOwned = false;
  return *this;
}

void CHitText::Release() noexcept {
  if (m_bOwned) delete m_pPool;
  m_pPool = nullptr;
  m_nIndex = 0;
  m_bOwned = false;
}

CHitTexts::CHitTexts(const CHitTexts& other) { *this = other; }

CHitTexts::CHitTexts(CHitTexts&& other) noexcept
    : m_pPool(other.m_pPool), m_nFirst(other.m_nFirst), m_nCount(other.m_nCount), m_bOwned(other.m_bOwned) {
  other.m_pPool = nullptr;
  other.m_nFirst = 0;
  other.m_nCount = 0;
  other.m_bOwned = 0;
}

CHitTexts& CHitTexts::operator=(const CHitTexts& other) {
  if (this == &other) return *this;
  if (other.m_nCount == 0) {
    Release();
    return *this;
  }
  // A pool of its own, so that the copy outlives the evaluation it came from.
  auto* pool = new CHitTextPool;
  try {
    for (size_t i = 0; i < other.size(); ++i) pool->Add(other[i]);
  } catch (...) {
    delete pool;
    throw;
  }
  Release();
  m_pPool = pool;
  m_nFirst = 0;
  m_nCount = other.m_nCount;
  m_bOwned = 1;
  return *this;
}

CHitTexts& CHitTexts::operator=(CHitTexts&& other) noexcept {
  if (this == &other) return *this;
  Release();
  m_pPool = other.m_pPool;
  m_nFirst = other.m_nFirst;
  m_nCount = other.m_nCount;
  m_bOwned = other.m_bOwned;
  other.m_pPool = nullptr;
  other.m_nFirst = 0;
  other.m_nCount = 0;
  other.m_bOwned = 0;
  return *this;
}

void CHitTexts::Release() noexcept {
  if (m_bOwned) delete m_pPool;
  m_pPool = nullptr;
  m_nFirst = 0;
  m_nCount = 0;
  m_bOwned = 0;
}

std::vector<std::u16string> CHitTexts::ToVector() const {
  std::vector<std::u16string> out;
  out.reserve(size());
  for (std::u16string_view t : *this) out.emplace_back(t);
  return out;
}

bool operator==(const CHitTexts& a, const CHitTexts& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool operator==(const CHitTexts& a, const std::vector<std::u16string>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
