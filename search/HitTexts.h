// The per-node and per-element texts of the hits, stored compactly: one pool
// of texts for a whole evaluation, and per hit a small read-only array that
// names a run of the pool's entries. Millions of hits then cost no heap block
// each, only their units and one end offset per text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CHitTextPool {
public:
  void Clear() {
    m_units.clear();
    m_ends.clear();
  }
  size_t Count() const { return m_ends.size(); }
  std::u16string_view Text(size_t i) const {
    const uint32_t from = i == 0 ? 0 : m_ends[i - 1];
    return {m_units.data() + from, m_ends[i] - from};
  }
  // Appends one entry; throws std::length_error when the pool's 32-bit
  // offsets would run out (far beyond what memory holds in practice).
  void Add(std::u16string_view text) {
    DropUnclosed();
    if (text.size() > kMaxUnits - m_units.size() || m_ends.size() >= kMaxEntries) TooLong();
    m_units.append(text);
    m_ends.push_back(static_cast<uint32_t>(m_units.size()));
  }
  // Two entries at once: text, then text again as change(first, last)
  // rewrites it in place. Returns the first one's index. (A hit of one node
  // whose replacement is a reference to it, by the million.)
  template <typename Change>
  size_t AddTwice(std::u16string_view text, Change&& change) {
    DropUnclosed();
    const size_t n = text.size();
    if (n > (kMaxUnits - m_units.size()) / 2 || m_ends.size() >= kMaxEntries - 1) TooLong();
    const size_t at = m_ends.size();
    const size_t from = m_units.size();
    m_units.append(text);
    m_units.append(text);
    change(m_units.data() + from + n, m_units.data() + from + 2 * n);
    m_ends.push_back(static_cast<uint32_t>(from + n));
    m_ends.push_back(static_cast<uint32_t>(from + 2 * n));
    return at;
  }
  // An entry written in place, without a string of its own in between:
  // append its units to OpenUnits(), then Close() makes them entry Count().
  // Units left by a writer that threw before Close() are dropped by the next
  // OpenUnits() or Add(), so they never join a later entry.
  std::u16string& OpenUnits() {
    DropUnclosed();
    return m_units;
  }
  // The same limits as Add: std::length_error, with the open units dropped.
  void Close() {
    if (m_units.size() > kMaxUnits || m_ends.size() >= kMaxEntries) {
      DropUnclosed();
      TooLong();
    }
    m_ends.push_back(static_cast<uint32_t>(m_units.size()));
  }

private:
  static constexpr size_t kMaxUnits = UINT32_MAX;
  static constexpr size_t kMaxEntries = UINT32_MAX;
  [[noreturn]] static void TooLong();
  void DropUnclosed() {
    const size_t closed = m_ends.empty() ? 0 : m_ends.back();
    if (m_units.size() != closed) m_units.resize(closed);
  }

  std::u16string m_units;
  std::vector<uint32_t> m_ends;  // where each entry's units end
};

// One text of a hit, read like a string (size, data, [], iteration, a view).
// Inside the evaluation model it names an entry of the model's pool, which
// the next evaluation rewrites; a copy holds a pool of its own, so copied
// hits stay valid. Default-constructed or moved from, it reads as "".
class CHitText {
public:
  using value_type = char16_t;
  using size_type = size_t;
  using const_iterator = const char16_t*;
  using iterator = const_iterator;

  CHitText() = default;
  CHitText(const CHitText& other);
  CHitText(CHitText&& other) noexcept
      : m_pPool(std::exchange(other.m_pPool, nullptr)),
        m_nIndex(std::exchange(other.m_nIndex, 0)),
        m_bOwned(std::exchange(other.m_bOwned, false)) {}
  CHitText& operator=(const CHitText& other);
  CHitText& operator=(CHitText&& other) noexcept;
  ~CHitText() {
    if (m_bOwned) Release();
  }

  std::u16string_view Text() const {
    return m_pPool != nullptr ? m_pPool->Text(m_nIndex) : std::u16string_view();
  }
  operator std::u16string_view() const { return Text(); }  // implicit: it reads as a string
  std::u16string ToString() const { return std::u16string(Text()); }
  size_t size() const { return Text().size(); }
  bool empty() const { return Text().empty(); }
  const char16_t* data() const { return Text().data(); }
  char16_t operator[](size_t i) const { return Text()[i]; }
  const_iterator begin() const { return data(); }
  const_iterator end() const {
    const std::u16string_view t = Text();
    return t.data() + t.size();
  }

  friend bool operator==(const CHitText& a, const CHitText& b) { return a.Text() == b.Text(); }
  friend bool operator==(const CHitText& a, std::u16string_view b) { return a.Text() == b; }

  // Names entry `index` of pool (the evaluation model's use).
  void View(const CHitTextPool* pool, size_t index) {
    if (m_bOwned) Release();
    m_pPool = pool;
    m_nIndex = static_cast<uint32_t>(index);
  }

private:
  void Release() noexcept;

  const CHitTextPool* m_pPool = nullptr;  // owned when m_bOwned
  uint32_t m_nIndex = 0;
  bool m_bOwned = false;
};

// A hit's texts: size() and operator[] as on a vector of strings. Inside the
// evaluation model it looks into the model's pool, which the next evaluation
// rewrites; a copy holds a pool of its own, so copied hits stay valid.
class CHitTexts {
public:
  class const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::u16string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string_view;

    const_iterator() = default;
    const_iterator(const CHitTexts* owner, size_t i) : m_pOwner(owner), m_nIndex(i) {}
    std::u16string_view operator*() const { return (*m_pOwner)[m_nIndex]; }
    std::u16string_view operator[](difference_type k) const {
      return (*m_pOwner)[m_nIndex + static_cast<size_t>(k)];
    }
    const_iterator& operator++() {
      ++m_nIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++m_nIndex;
      return old;
    }
    const_iterator& operator--() {
      --m_nIndex;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --m_nIndex;
      return old;
    }
    const_iterator& operator+=(difference_type k) {
      m_nIndex += static_cast<size_t>(k);
      return *this;
    }
    const_iterator& operator-=(difference_type k) {
      m_nIndex -= static_cast<size_t>(k);
      return *this;
    }
    friend const_iterator operator+(const_iterator it, difference_type k) { return it += k; }
    friend const_iterator operator+(difference_type k, const_iterator it) { return it += k; }
    friend const_iterator operator-(const_iterator it, difference_type k) { return it -= k; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.m_nIndex) - static_cast<difference_type>(b.m_nIndex);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_nIndex == b.m_nIndex; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_nIndex <=> b.m_nIndex; }

  private:
    const CHitTexts* m_pOwner = nullptr;
    size_t m_nIndex = 0;
  };
  using iterator = const_iterator;
  using value_type = std::u16string_view;
  using size_type = size_t;

  CHitTexts() = default;
  CHitTexts(const CHitTexts& other);
  CHitTexts(CHitTexts&& other) noexcept;
  CHitTexts& operator=(const CHitTexts& other);
  CHitTexts& operator=(CHitTexts&& other) noexcept;
  ~CHitTexts() { Release(); }

  size_t size() const { return m_nCount; }
  bool empty() const { return m_nCount == 0; }
  std::u16string_view operator[](size_t i) const { return m_pPool->Text(m_nFirst + i); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_nCount}; }
  std::vector<std::u16string> ToVector() const;

  friend bool operator==(const CHitTexts& a, const CHitTexts& b);
  friend bool operator==(const CHitTexts& a, const std::vector<std::u16string>& b);

  // Looks at `count` entries of pool from `first` on (the evaluation model's
  // use); first comes from the pool's Count(), count below 2^31.
  void View(const CHitTextPool* pool, size_t first, size_t count) {
    if (m_bOwned) Release();
    m_pPool = pool;
    m_nFirst = static_cast<uint32_t>(first);
    m_nCount = static_cast<uint32_t>(count) & 0x7FFFFFFFu;
  }

private:
  void Release() noexcept;

  const CHitTextPool* m_pPool = nullptr;  // owned when m_bOwned
  uint32_t m_nFirst = 0;
  uint32_t m_nCount : 31 = 0;
  uint32_t m_bOwned : 1 = 0;
};
