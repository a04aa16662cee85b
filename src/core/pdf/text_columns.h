#pragma once
// Report text as the PDF draws it: UTF-16 code units of the Basic Multilingual
// Plane, each one or two columns wide, so that a CJK character covers exactly
// two Latin columns as in the report panes.
#include <string>

namespace cwr::pdf {

// Decodes UTF-8. Control characters become blanks; malformed bytes and
// characters outside the Basic Multilingual Plane, which the report font
// cannot show, become '?'.
std::u16string PrintableText(const std::string& utf8);

// 2 for wide and full-width characters (CJK ideographs, kana, Hangul,
// full-width forms) and for the punctuation and symbols from U+2010 to U+2BFF
// that the CJK font sets full width (e.g. "⊿", "℃", "→"), 1 for all others.
int Columns(char16_t c);
int TextColumns(const std::u16string& text);

// The text without trailing blanks.
std::u16string TrimRight(const std::u16string& text);

}  // namespace cwr::pdf
