#pragma once
// A text cell of the result CSV files: the engineer's own names go into them,
// and a spreadsheet reads them back.
#include <string>

namespace cwr::interaction {

// The cell for a text: quoted (with its quotes doubled) when it holds a
// comma, a quote or a line break, so that it stays one field; and with a
// leading ' when it starts with = + - @ (or a tab or carriage return), so
// that a spreadsheet shows it as text rather than running it as a formula.
std::string CsvText(const std::string& text);

}  // namespace cwr::interaction
