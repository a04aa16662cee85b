#pragma once
// Reading a report or a CSV file back as an outsider would: every word that
// reads as a number in full must be finite. strtod also reads "NaN",
// "Infinity" and "inf", whatever the program's own number forms print.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace cwr::testsupport {

inline bool AllNumbersFinite(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == '=' || c == ',' || c == '\r') c = ' ';
    std::istringstream words(spaced);
    for (std::string word; words >> word;) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        if (end != word.c_str() && *end == '\0' && !std::isfinite(value)) return false;
    }
    return true;
}

}  // namespace cwr::testsupport
