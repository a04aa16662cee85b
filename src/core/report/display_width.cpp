#include "report/display_width.h"

namespace cwr {
namespace {

// East Asian wide (W) and fullwidth (F) blocks, and the punctuation and
// symbols from U+2010 to U+2BFF ("≤", "→", "℃") that the CJK monospaced font
// of the report panes and the PDF sets full width.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2010 && c <= 0x2BFF) ||
           (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

int DisplayWidth(const std::string& text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += IsWide(c) ? 2 : 1;
        i += static_cast<size_t>(length);
    }
    return width;
}

std::string PadToDisplayWidth(const std::string& text, int width) {
    const int used = DisplayWidth(text);
    if (used >= width) return text;
    return text + std::string(static_cast<size_t>(width - used), ' ');
}

}  // namespace cwr
