// Helpers shared by the search and replace item models.
#include "builder/ItemsCommon.h"

#include <string>

#include "engine/UnicodeExpression.h"

// Sums the part lengths before item s to get b, and adds part s to get e. With parts "ab", "cde",
// "f": s = 1 gives [2, 5), and s = 3 or s = -1 gives [6, 6).
CItemSpan ItemSpan(const CHitTexts& parts, int32_t s) {
  CItemSpan span;
  const int32_t n = static_cast<int32_t>(parts.size());
  const int32_t upto = (s < 0 || s >= n) ? n : s;
  for (int32_t i = 0; i < upto; ++i) span.b += static_cast<int32_t>(parts[static_cast<size_t>(i)].size());
  span.e = span.b;
  if (s >= 0 && s < n) span.e += static_cast<int32_t>(parts[static_cast<size_t>(s)].size());
  return span;
}

// Only the first "%d" takes the number; a later "%d" and a lone "%" stay as they are. For example,
// "%d of %d%%" with n = 3 gives "3 of %d%".
std::u16string FormatNumber(const std::u16string& format, int32_t n) {
  std::u16string out;
  bool done = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size()) {
      if (format[i + 1] == u'%') {
        out += u'%';
        ++i;
        continue;
      }
      if (format[i + 1] == u'd' && !done) {
        for (char c : std::to_string(n)) out += static_cast<char16_t>(c);
        done = true;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

// Saves the current flag before overwriting it. Copying is deleted, so the destructor restores the
// old value exactly once.
CCaseFlagGuard::CCaseFlagGuard(int32_t value) : m_nSaved(g_bCaseSensitive) { g_bCaseSensitive = value; }
CCaseFlagGuard::~CCaseFlagGuard() { g_bCaseSensitive = m_nSaved; }
