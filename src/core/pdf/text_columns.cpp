/*
 * Turns UTF-8 report text into UTF-16 units of the Basic Multilingual Plane and measures them in
 * columns. PrintableText decodes one sequence at a time. When a sequence is bad, only its lead
 * byte is replaced by '?' and decoding resumes at the next byte. Columns and TextColumns give the
 * widths that font and layout code rely on.
 */
#include "pdf/text_columns.h"

namespace cwr::pdf {
namespace {

constexpr char16_t kUnknown = u'?';

// Length of the UTF-8 sequence its lead byte announces, 0 when it is no lead byte.
int SequenceLength(unsigned char lead) {
    // 0xC0 and 0xC1 only start overlong two-byte forms. Continuation bytes and 0xF5 to 0xFF give
    // 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::u16string PrintableText(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        // A sequence cut off by the end of the text yields '?' for its lead, and then one '?' for
        // each trailing continuation byte.
        if (length == 0 || i + length > utf8.size()) {
            out += kUnknown;
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07. E4 B8 AD gives 0x04,
        // then 0x138, then 0x4E2D.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            // On a bad continuation only the lead is consumed, so the offending byte is read again
            // as a new lead.
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (!valid || overlong) {
            out += kUnknown;
            ++i;
            continue;
        }
        i += length;
        // Tab, CR and LF become blanks, so each takes one column.
        if (code < 0x20 || code == 0x7F)
            out += u' ';
        else if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
            out += kUnknown;
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

int Columns(char16_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2010 && c <= 0x2BFF) ||
                      (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6);
    return wide ? 2 : 1;
}

int TextColumns(const std::u16string& text) {
    int columns = 0;
    for (char16_t c : text) columns += Columns(c);
    return columns;
}

// An empty or all-blank text gives an empty text.
std::u16string TrimRight(const std::u16string& text) {
    const size_t end = text.find_last_not_of(u' ');
    return end == std::u16string::npos ? std::u16string() : text.substr(0, end + 1);
}

}  // namespace cwr::pdf
