#pragma once
// The two number forms of the report and the text form of chart cells.
#include <string>

namespace cwr {

// Plain form: up to 15 significant digits, no grouping, one blank before values
// >= 0 and "-" before negatives, whole values without a point, no zero before
// the point below 1 (0.5 -> " .5").
// Magnitudes of 1e15 and above, and non-zero magnitudes below 1e-4, use the
// exponent form mantissa + "E" + sign + at least two digits: " 1E+15",
// " 2.5E-05", "-1.5E+20". NaN and infinities print as " NaN", " Infinity",
// "-Infinity".
std::string FormatPlain(double value);

// Fixed form "0.000": three decimals, halves away from zero applied to the
// value's 15-significant-digit decimal, "-" for negatives (also when the value
// rounds to 0.000), no leading blank, no grouping.
std::string FormatFixed(double value);

// Chart cell text: the plain form without its leading blank and with a zero
// before the point below 1 (0.5 -> "0.5"), so spreadsheets read it as is.
std::string FormatCell(double value);

}  // namespace cwr
