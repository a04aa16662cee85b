#include "pdf/embedded_font.h"

#include <cstdlib>
#include <set>

#include "fonts/cff_subset.h"
#include "pdf/report_font.h"
#include "pdf/text_columns.h"

#ifndef CWR_PDF_FONT_FILE
#define CWR_PDF_FONT_FILE "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
#endif

namespace cwr::pdf {
namespace {

constexpr const char* kFaceName = "NotoSansMonoCJKsc-Regular";

// The six capital letters that mark a subset's font name, from its glyphs, so
// that subsets of different glyphs carry different names in a viewer.
std::string SubsetTag(const std::map<uint16_t, char16_t>& glyphs) {
    uint32_t hash = 2166136261u;
    for (const auto& entry : glyphs) hash = (hash ^ entry.first) * 16777619u;
    std::string tag;
    for (int k = 0; k < 6; ++k, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
}

std::string ToUnicode(const std::map<uint16_t, char16_t>& glyphs) {
    std::string mappings;
    std::string block;
    int count = 0;
    auto flush = [&] {
        if (count > 0) mappings += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
        block.clear();
        count = 0;
    };
    for (const auto& [glyph, c] : glyphs) {
        if (glyph == 0) continue;
        block += "<" + Hex4(glyph) + "> <" + Hex4(c) + ">\n";
        if (++count == 100) flush();
    }
    flush();
    return ToUnicodeCMap(mappings);
}

}  // namespace

std::string EmbeddedFont::Show(const std::u16string& text, double size) {
    std::string out = std::string("/") + kEmbeddedFont + " " + Num(size) + " Tf\n[";
    bool open = false;
    for (char16_t c : text) {
        uint16_t glyph = face_.Glyph(c);
        if (glyph == 0) glyph = face_.Glyph(c = u'?');
        shown_.emplace(glyph, c);
        if (!open) out += "<";
        open = true;
        out += Hex4(glyph);
        const int shift = face_.Advance(glyph) - 500 * Columns(c);
        if (shift != 0) {
            out += "> " + std::to_string(shift) + " ";
            open = false;
        }
    }
    if (open) out += ">";
    return out + "] TJ\n";
}

int EmbeddedFont::AddObjects(PdfObjects& objects) const {
    std::set<uint16_t> glyphs;
    for (const auto& entry : shown_) glyphs.insert(entry.first);
    const std::optional<std::string> subset = fonts::SubsetCidCff(face_.Cff(), glyphs);
    if (!subset) return 0;
    const std::string name = "/" + SubsetTag(shown_) + "+" + face_.postScriptName;
    const int file = objects.AddStream("/Subtype /CIDFontType0C", *subset);
    const int descriptor =
        objects.Add("<< /Type /FontDescriptor /FontName " + name + " /Flags 4 /FontBBox [" +
                    std::to_string(face_.Scaled(face_.bbox[0])) + " " +
                    std::to_string(face_.Scaled(face_.bbox[1])) + " " +
                    std::to_string(face_.Scaled(face_.bbox[2])) + " " +
                    std::to_string(face_.Scaled(face_.bbox[3])) + "] /ItalicAngle 0 /Ascent " +
                    std::to_string(face_.Scaled(face_.ascent)) + " /Descent " +
                    std::to_string(face_.Scaled(face_.descent)) + " /CapHeight " +
                    std::to_string(face_.Scaled(face_.capHeight)) + " /StemV 80 /FontFile3 " +
                    std::to_string(file) + " 0 R >>");
    std::string widths;
    for (uint16_t glyph : glyphs)
        widths += std::to_string(glyph) + " [" + std::to_string(face_.Advance(glyph)) + "] ";
    const int cidFont =
        objects.Add("<< /Type /Font /Subtype /CIDFontType0 /BaseFont " + name +
                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                    "/FontDescriptor " +
                    std::to_string(descriptor) + " 0 R /DW 1000 /W [" + widths + "] >>");
    const int toUnicode = objects.AddStream("", ToUnicode(shown_));
    return objects.Add("<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                       " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                       " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
}

std::optional<fonts::OpenTypeFace> FindReportFace() {
    // A file named in the environment is the only one looked at, so that a
    // wrong name shows instead of passing unnoticed.
    if (const char* chosen = std::getenv("CWR_PDF_FONT"); chosen && *chosen)
        return fonts::ReadOpenTypeFace(chosen, kFaceName);
    const char* const paths[] = {
        CWR_PDF_FONT_FILE,
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",  // Debian, Ubuntu
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",       // Arch
        "/usr/share/fonts/opentype/noto/NotoSansMonoCJKsc-Regular.otf",
    };
    for (const char* path : paths)
        if (auto face = fonts::ReadOpenTypeFace(path, kFaceName)) return face;
    return std::nullopt;
}

}  // namespace cwr::pdf
