// One element of a compiled replace template: literal text, or a reference to a
// numbered part of the match with its case mark, counter or fill.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/UnicodeExpression.h"

// The ASCII letters of [first, last) in upper (mode 1) or lower (mode 2) case.
inline void ChangeCase(char16_t* first, char16_t* last, int32_t mode) {
  if (mode == 1) {
    for (char16_t* u = first; u != last; ++u)
      if (*u >= u'a' && *u <= u'z') *u = static_cast<char16_t>(*u - u'a' + u'A');
  } else if (mode == 2) {
    for (char16_t* u = first; u != last; ++u)
      if (*u >= u'A' && *u <= u'Z') *u = static_cast<char16_t>(*u - u'A' + u'a');
  }
}

class CUnicodeReplaceExpression : public CUnicodeExpression {
public:
  // text == nullptr or empty: one empty literal element. The chain after this
  // element is built here too.
  CUnicodeReplaceExpression(CUnicodeExpression* searchHeadNode, const std::u16string* text,
                            CUnicodeReplaceExpression* prevElement);
  void Parse(const std::u16string& text) override;
  ~CUnicodeReplaceExpression() override;

  bool FindSubExpression(int32_t k);
  void ApplyTransform(std::u16string& text, bool advance);
  void BuildReplacement(std::u16string& out);
  // BuildReplacement without clearing out first: the replacement goes after
  // what out holds (the evaluation model writes it straight into its pool).
  void AppendReplacement(std::u16string& out);
  void RestartCounters(bool restart);
  // A reference without a counter or fill: the referenced text, in its case
  // mark, appended to out. Inline, as it runs once per hit.
  bool IsPlainReference() const { return alternative != nullptr && isNumeric == 0 && caseMode != 3; }
  void AppendPlainReference(std::u16string& out) const {
    const size_t from = out.size();
    out += alternative->matchText;
    ChangeCaseOf(out.data() + from, out.data() + out.size());
  }
  // The units [first, last) in this element's case mark (none, upper, lower).
  void ChangeCaseOf(char16_t* first, char16_t* last) const {
    if (caseMode == 1 || caseMode == 2) ChangeCase(first, last, caseMode);
  }

  // The referenced search node is kept in the inherited `alternative` (not owned here).
  CUnicodeExpression* Referenced() const { return alternative; }
  CUnicodeReplaceExpression* Next() const { return static_cast<CUnicodeReplaceExpression*>(next); }
  int32_t Direction() const { return isNumeric; }  // 0 none, 1 up, 2 down

  CUnicodeExpression* searchHead = nullptr;
  int32_t caseMode = 0;  // 0 as matched, 1 upper, 2 lower, 3 fill
  std::u16string fillText;

private:
  // Fills this element from the start of s; returns how many units of s it
  // took when the rest makes a following element, 0 when the chain ends here.
  size_t ParseElementText(std::u16string_view s);
};
