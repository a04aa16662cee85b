/*
 * Builds the viewer-supplied fonts of a report PDF and the content-stream operators that show
 * UTF-16 text in them. AddReportFonts adds a Courier font, and a Type0 font over a CID font with
 * its descriptor and an identity ToUnicode stream, and returns the two font object numbers. A
 * page's font dictionary must map kLatinFont and kCjkFont to those numbers, because ShowText
 * selects the fonts by these names. ShowText sets each run so that every column advances by
 * exactly half the size, so TextWidth can measure a line from its column count alone.
 */
#include "pdf/report_font.h"

#include <cmath>

#include "pdf/text_columns.h"

namespace cwr::pdf {
namespace {

// Writes the low digits hex digits of value, most significant first, and ignores higher bits:
// 0x4E2D with 2 digits gives "2D".
void AppendHex(std::string& out, unsigned value, int digits) {
    static const char kHex[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xF];
}

// Courier sets every character 600/1000 of its size wide and looks small beside
// CJK characters: it is set a little larger and narrowed by horizontal scaling
// to exactly half the text size per character.
constexpr double kCourierEnlargement = 1.1;

// Example at size 10: courier is 11 and scaling is 500/6.6, about 75.76, so each glyph advances
// 0.6 * 11 * 0.7576 = 5 points. The enlarged size is rounded to hundredths before scaling is
// computed from it.
std::string CourierSelection(double size) {
    const double courier = std::round(size * kCourierEnlargement * 100) / 100;
    const double scaling = 100 * 0.5 * size / (0.6 * courier);
    return std::string("/") + kLatinFont + " " + Num(courier) + " Tf " + Num(scaling, 4) + " Tz\n";
}

bool Ascii(char16_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// The CJK font's characters are 1000/1000 of the size wide; a character of one
// column is pulled back by half of that.
std::string CjkRun(const std::u16string& run) {
    // Consecutive two-column characters share one hex string. After a one-column character the
    // string is closed and 500 thousandths are pulled back from its 1000 advance. So U+00B0 gives
    // "[<00B0> 500 ] TJ" and U+4E2D U+6587 gives "[<4E2D6587>] TJ".
    std::string out = "[";
    bool open = false;
    for (char16_t c : run) {
        if (!open) {
            out += "<";
            open = true;
        }
        AppendHex(out, c, 4);
        if (Columns(c) == 1) {
            out += "> 500 ";
            open = false;
        }
    }
    // Closes the string when the run ends on a two-column character.
    if (open) out += ">";
    return out + "] TJ\n";
}

// Codes are UTF-16 code units, so the text each code stands for is the code itself.
std::string IdentityToUnicode() {
    // Maps each high byte's 256 codes to themselves with one bfrange, which gives 248 ranges once
    // the 8 surrogate high bytes are skipped. A CMap block holds at most 100 entries, so the
    // ranges go out in blocks of 100, 100 and 48.
    std::string mappings;
    std::string ranges;
    int count = 0;
    auto flush = [&] {
        if (count == 0) return;
        mappings += std::to_string(count) + " beginbfrange\n" + ranges + "endbfrange\n";
        ranges.clear();
        count = 0;
    };
    for (unsigned high = 0; high <= 0xFF; ++high) {
        if (high >= 0xD8 && high <= 0xDF) continue;  // surrogates never occur
        ranges += "<" + Hex4(high << 8) + "> <" + Hex4((high << 8) | 0xFF) + "> <" +
                  Hex4(high << 8) + ">\n";
        if (++count == 100) flush();
    }
    // Writes the last partial block; flush adds nothing when count is 0, so no empty block is
    // written.
    flush();
    return ToUnicodeCMap(mappings);
}

}  // namespace

// Values above 0xFFFF lose their high bits.
std::string Hex4(unsigned value) {
    std::string out;
    AppendHex(out, value, 4);
    return out;
}

// Wraps complete begin/end blocks in the CMap header and footer, with one two-byte codespace from
// <0000> to <FFFF>.
std::string ToUnicodeCMap(const std::string& mappings) {
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           mappings + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
}

// Objects are added in dependency order: the descriptor before the CID font, and the CID font and
// ToUnicode stream before the Type0 font, since each later dictionary writes the earlier object
// numbers. /DW 1000 is the width CjkRun assumes, and UniGB-UTF16-H makes the codes UTF-16 units.
ReportFonts AddReportFonts(PdfObjects& objects) {
    ReportFonts fonts{};
    fonts.latin = objects.Add(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    const int descriptor = objects.Add(
        "<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 "
        "/FontBBox [-25 -254 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 "
        "/CapHeight 880 /StemV 93 >>");
    const int cidFont = objects.Add(
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 5 >> "
        "/FontDescriptor " +
        std::to_string(descriptor) + " 0 R /DW 1000 >>");
    const int toUnicode = objects.AddStream("", IdentityToUnicode());
    fonts.cjk = objects.Add(
        "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light-UniGB-UTF16-H "
        "/Encoding /UniGB-UTF16-H /DescendantFonts [" +
        std::to_string(cidFont) + " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
    return fonts;
}

// Every run writes its own font selection. "100 Tz" is needed after a Courier run because
// horizontal scaling persists. ASCII is written as one byte per character for the single-byte
// WinAnsi Courier font, and other runs as four-digit codes. Example: "ab中" gives a Courier
// selection and "<6162> Tj", then F2 and "[<4E2D>] TJ".
std::string ShowText(const std::u16string& text, double size) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const bool ascii = Ascii(text[i]);
        size_t end = i;
        while (end < text.size() && Ascii(text[end]) == ascii) ++end;
        const std::u16string run = text.substr(i, end - i);
        out += ascii ? CourierSelection(size)
                     : std::string("/") + kCjkFont + " " + Num(size) + " Tf 100 Tz\n";
        if (ascii) {
            out += "<";
            for (char16_t c : run) AppendHex(out, c, 2);
            out += "> Tj\n";
        } else {
            out += CjkRun(run);
        }
        i = end;
    }
    return out;
}

// Matches ShowText's advances: "ab中" is 4 columns, so it is 20 points at size 10.
double TextWidth(const std::u16string& text, double size) {
    return 0.5 * size * TextColumns(text);
}

}  // namespace cwr::pdf
