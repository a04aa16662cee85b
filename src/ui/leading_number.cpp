/*
 * Reads the number at the start of a text, skipping leading white space and ignoring whatever
 * follows it: "  -12.5e3 kN" gives -12500 and "3.5mm" gives 3.5. A text with no digit before or
 * after the point, such as "." or "kN", gives 0. So does a number that from_chars cannot read or
 * that lies beyond the range of double.
 */
#include "ui/leading_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace cwr::ui {
namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Appends the digits starting at i to out; returns how many there were.
int TakeDigits(const QString& text, int& i, std::string& out) {
    int count = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++count) out += text[i].toLatin1();
    return count;
}

}  // namespace

double LeadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    std::string number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        // A plus sign is dropped rather than copied, because from_chars does not accept one.
        if (text[i] == QLatin1Char('-')) number += '-';
        ++i;
    }
    int digits = TakeDigits(text, i, number);
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        number += '.';
        ++i;
        digits += TakeDigits(text, i, number);
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it ("12e" is 12).
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += text[j++].toLatin1();
        if (TakeDigits(text, j, exponent) > 0) number += exponent;
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace cwr::ui
