#include "report/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace cwr {
namespace {

// The value rounded to 15 significant digits: digits "d1d2...d15" (trailing
// zeros removed, at least one digit) and the decimal exponent of d1.
struct Decimal15 {
    std::string digits;
    int exponent = 0;
};

// std::to_chars never reads the C library's locale, whose decimal point may be
// a comma or even two bytes (ps_AF.UTF-8) once a program has set it.
Decimal15 ToDecimal15(double magnitude) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                   14)  // d.dddddddddddddde±xx
                         .ptr;
    char* e = std::find(buf, end, 'e');
    Decimal15 d;
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, e);
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return " NaN";
    return value < 0 ? "-Infinity" : " Infinity";
}

std::string Positional(const Decimal15& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "." + std::string(-d.exponent - 1, '0') + d.digits;
    if (d.exponent + 1 >= n) return d.digits + std::string(d.exponent + 1 - n, '0');
    return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
}

std::string Exponential(const Decimal15& d) {
    std::string mantissa = d.digits.substr(0, 1);
    if (d.digits.size() > 1) mantissa += "." + d.digits.substr(1);
    const std::string digits = std::to_string(std::abs(d.exponent));
    return mantissa + (d.exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
}

// Unsigned plain text of a finite value.
std::string PlainMagnitude(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return "0";
    const Decimal15 d = ToDecimal15(magnitude);
    if (d.exponent >= 15 || d.exponent < -4) return Exponential(d);
    return Positional(d);
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatPlain(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return (value < 0 ? "-" : " ") + PlainMagnitude(value);
}

std::string FormatCell(double value) {
    if (!std::isfinite(value)) {
        std::string text = NonFinite(value);
        return text[0] == ' ' ? text.substr(1) : text;
    }
    std::string text = PlainMagnitude(value);
    if (text[0] == '.') text.insert(text.begin(), '0');
    return value < 0 ? "-" + text : text;
}

std::string FormatFixed(double value) {
    if (!std::isfinite(value)) {
        std::string text = NonFinite(value);
        return text[0] == ' ' ? text.substr(1) : text;
    }
    const double magnitude = std::fabs(value);
    // Thousandths as a digit string, rounded half away from zero on the
    // 15-digit decimal of the value.
    std::string thousandths = "0";
    if (magnitude != 0) {
        const Decimal15 d = ToDecimal15(magnitude);
        const int keep = d.exponent + 4;  // digits of d that lie at or above 1e-3
        if (keep >= 0) {
            std::string digits = d.digits;
            if (static_cast<int>(digits.size()) < keep + 1)
                digits.append(keep + 1 - digits.size(), '0');
            const bool roundUp = digits[keep] >= '5';
            thousandths = keep == 0 ? "0" : digits.substr(0, keep);
            if (roundUp) IncrementDigits(thousandths);
        }
    }
    if (thousandths.size() < 4) thousandths.insert(0, 4 - thousandths.size(), '0');
    const size_t point = thousandths.size() - 3;
    std::string text = thousandths.substr(0, point) + "." + thousandths.substr(point);
    return value < 0 ? "-" + text : text;
}

}  // namespace cwr
