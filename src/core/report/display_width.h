#pragma once

#include <string>

namespace cwr {

// Columns a UTF-8 text takes in the CJK monospaced font of the report panes
// and the PDF: East Asian wide and fullwidth characters (Chinese, fullwidth
// punctuation) and the symbols that font sets full width ("≤", "→") take two,
// every other character one.
int DisplayWidth(const std::string& text);

// The text followed by blanks up to width columns; longer text is not cut.
// The tables of the interaction report use it so that columns after Chinese
// item names line up; the textbook reports keep PadRight, which counts
// characters.
std::string PadToDisplayWidth(const std::string& text, int width);

}  // namespace cwr
