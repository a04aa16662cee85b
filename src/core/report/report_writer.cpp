/*
 * Defines the report lines the studies share and the character-counting padding used for
 * fixed-width fields.
 */
#include "report/report_writer.h"

namespace cwr {

// PadRight counts code points, so each label fills 21 characters, not 21 bytes or display columns.
const std::string kUnitsLine =
    PadRight(" 长度单位: 厘米(CM)", 21) + PadRight(" 力单位; 牛顿(N)", 21);
const std::string kBlankLine = "      ";
const std::string kRuleLine(62, '-');
const std::string kStarLine = std::string(21, ' ') + std::string(15, '*');

std::string LineReportSink::Text() const {
    std::string text;
    for (const auto& line : lines_) text += line + "\r\n";
    return text;
}

// Counts every byte that is not of the form 10xxxxxx, so a stray lead byte counts as one
// character.
size_t CharCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes do not start a character
    return count;
}

std::string PadRight(const std::string& text, int width) {
    const size_t length = CharCount(text);
    // A width of 0 or less returns the text unchanged.
    if (width <= 0 || length >= static_cast<size_t>(width)) return text;
    return text + std::string(static_cast<size_t>(width) - length, ' ');
}

}  // namespace cwr
