#pragma once
#include <QString>

namespace cwr::ui {

// The number a text box holds: the number its text starts with (after
// leading blanks), 0 when the text does not start with a number or the
// number is out of range. Independent of the locale: the point is '.'.
double LeadingNumber(const QString& text);

}  // namespace cwr::ui
