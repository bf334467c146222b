// The pool of hit texts and the per-hit arrays that look into it.
#include "search/HitTexts.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

// Declared noreturn in the header, so Add, AddTwice and Close never append an entry past the
// 32-bit limits.
void CHitTextPool::TooLong() { throw std::length_error("too much item text in the hits"); }

// Members start out empty and not owned, so the assignment's Release frees nothing here.
CHitText::CHitText(const CHitText& other) { *this = other; }

CHitText& CHitText::operator=(const CHitText& other) {
  if (this == &other) return *this;
  const std::u16string_view text = other.Text();
  // An empty text needs no pool: released, it reads as "" just like a default one.
  if (text.empty()) {
    Release();
    return *this;
  }
  // A pool of its own, so that the copy outlives the evaluation it came from.
  auto pool = std::make_unique<CHitTextPool>();
  pool->Add(text);
  // The old pool is released only after the new one is filled, so if the allocation or Add throws,
  // this text still names its old entry.
  Release();
  m_pPool = pool.release();
  m_nIndex = 0;
  m_bOwned = true;
  return *this;
}

CHitText& CHitText::operator=(CHitText&& other) noexcept {
  if (this == &other) return *this;
  // An owned pool of this text is freed first; the source is then left reading "".
  Release();
  m_pPool = std::exchange(other.m_pPool, nullptr);
  m_nIndex = std::exchange(other.m_nIndex, 0);
  m_bOwned = std::exchange(other.m_bOwned, false);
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
    : m_pPool(std::exchange(other.m_pPool, nullptr)),
      m_nFirst(std::exchange(other.m_nFirst, 0)),
      m_nCount(other.m_nCount),
      m_bOwned(other.m_bOwned) {
  other.m_nCount = 0;  // bit-fields: std::exchange cannot bind them
  other.m_bOwned = 0;
}

CHitTexts& CHitTexts::operator=(const CHitTexts& other) {
  if (this == &other) return *this;
  // With no texts, size() is 0, so the null pool is never read.
  if (other.m_nCount == 0) {
    Release();
    return *this;
  }
  // A pool of its own, so that the copy outlives the evaluation it came from.
  auto pool = std::make_unique<CHitTextPool>();
  // The texts become entries 0, 1, 2 and so on, in order, so m_nFirst 0 with the same count names
  // them all.
  for (size_t i = 0; i < other.size(); ++i) pool->Add(other[i]);
  Release();
  m_pPool = pool.release();
  m_nFirst = 0;
  m_nCount = other.m_nCount;
  m_bOwned = 1;
  return *this;
}

CHitTexts& CHitTexts::operator=(CHitTexts&& other) noexcept {
  if (this == &other) return *this;
  Release();
  m_pPool = std::exchange(other.m_pPool, nullptr);
  m_nFirst = std::exchange(other.m_nFirst, 0);
  m_nCount = other.m_nCount;
  m_bOwned = other.m_bOwned;
  other.m_nCount = 0;
  other.m_bOwned = 0;
  return *this;
}

void CHitTexts::Release() noexcept {
  // Only an owned pool is deleted; a view into the model's pool leaves it alone.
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

// Compares the texts, not the pools or indices: views into different pools with equal texts are
// equal.
bool operator==(const CHitTexts& a, const CHitTexts& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const CHitTexts& a, const std::vector<std::u16string>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
