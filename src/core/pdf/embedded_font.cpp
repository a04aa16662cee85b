/*
 * Turns UTF-16 text into show-text operators of an OpenType face and notes each glyph used. It
 * then writes one font subset with its widths and a ToUnicode map, and it also finds the face to
 * use. The glyph map shown_ is filled only by Show, so all of a document's text must pass through
 * Show before AddObjects writes the subset. The face is searched in a fixed order: the chosen
 * file, then the program's own font folders, then the system's usual paths.
 */
#include "pdf/embedded_font.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#include "base/program_folder.h"
#include "fonts/cff_subset.h"
#include "pdf/report_font.h"
#include "pdf/text_columns.h"

#ifndef CWR_PDF_FONT_FILE
// Used when the build defines no font file; outside Windows it is the first system path tried.
#define CWR_PDF_FONT_FILE "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
#endif

namespace cwr::pdf {
namespace {

constexpr const char* kFaceName = "NotoSansMonoCJKsc-Regular";

// The six capital letters that mark a subset's font name, from its glyphs, so
// that subsets of different glyphs carry different names in a viewer.
std::string SubsetTag(const std::map<uint16_t, char16_t>& glyphs) {
    // Folds each glyph number, in ascending map order, into a 32-bit hash by XOR then a multiply
    // that wraps. Equal glyph sets always give equal tags.
    uint32_t hash = 2166136261u;
    for (const auto& entry : glyphs) hash = (hash ^ entry.first) * 16777619u;
    std::string tag;
    // Takes six base-26 digits of the hash, least significant first, each mapped to a letter from
    // A to Z.
    for (int k = 0; k < 6; ++k, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
}

// Builds the CMap mappings from glyph to character, in beginbfchar blocks of at most 100 pairs
// each.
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
        // Glyph 0 has no character to map; it is seen only when even '?' has no glyph in the face.
        if (glyph == 0) continue;
        block += "<" + Hex4(glyph) + "> <" + Hex4(c) + ">\n";
        // With 250 glyphs, for example, the blocks hold 100, 100 and 50 pairs.
        if (++count == 100) flush();
    }
    flush();
    return ToUnicodeCMap(mappings);
}

// The OpenType fonts and collections in the folder, in the order of their names.
std::vector<std::filesystem::path> FontFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // An error in opening or stepping ends the loop quietly, so a missing folder gives an empty
    // list.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string extension = it->path().extension().u8string();
        // The extension is lowercased so that names such as ".TTC" also match.
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".otf" || extension == ".otc" || extension == ".ttc")
            files.push_back(it->path());
    }
    // Sorted because directory iteration order is unspecified; the first file holding the face
    // wins.
    std::sort(files.begin(), files.end());
    return files;
}

// The folders of the font files installed with the program.
std::vector<std::filesystem::path> ProgramFontFolders(const std::filesystem::path& programFolder) {
    // An unknown program folder gives no folders to search.
    if (programFolder.empty()) return {};
    const std::filesystem::path data = std::filesystem::path("share") / "cwr-bridge" / "fonts";
    // For a program in /opt/x/bin, this gives /opt/x/share/cwr-bridge/fonts first, then
    // /opt/x/bin/share/cwr-bridge/fonts.
    return {(programFolder / ".." / data).lexically_normal(), programFolder / data};
}

}  // namespace

std::string EmbeddedFont::Show(const std::u16string& text, double size) {
    // The TJ array alternates hex glyph strings with position adjustments.
    std::string out = std::string("/") + kEmbeddedFont + " " + Num(size) + " Tf\n[";
    bool open = false;
    for (char16_t c : text) {
        uint16_t glyph = face_.Glyph(c);
        // A character the face lacks is shown as '?', and '?' is recorded as its text, so copying
        // it out gives '?'.
        if (glyph == 0) glyph = face_.Glyph(c = u'?');
        // emplace keeps the first character noted for a glyph, so a glyph shared by several
        // characters maps to the first one shown.
        shown_.emplace(glyph, c);
        if (!open) out += "<";
        open = true;
        out += Hex4(glyph);
        // Advance is in thousandths of the size and each column takes 500. A positive TJ number
        // pulls the next glyph back. For example, an advance of 600 in one column gives 100, which
        // moves the next glyph left by a tenth of the size.
        const int shift = face_.Advance(glyph) - 500 * Columns(c);
        if (shift != 0) {
            // The adjustment must stand between strings, so the current string is closed and the
            // next glyph opens a new one.
            out += "> " + std::to_string(shift) + " ";
            open = false;
        }
    }
    if (open) out += ">";
    return out + "] TJ\n";
}

int EmbeddedFont::AddObjects(PdfObjects& objects) const {
    std::set<uint16_t> glyphs;
    // The set gives the glyph numbers sorted and without duplicates, as the subset and the /W
    // array need.
    for (const auto& entry : shown_) glyphs.insert(entry.first);
    fonts::FontPart cff = face_.Cff();
    const std::optional<std::string> subset = fonts::SubsetCidCff(cff, glyphs);
    // Returns before any object is added, so a failed subset leaves the objects untouched.
    if (!subset) return 0;
    const std::string name = "/" + SubsetTag(shown_) + "+" + face_.postScriptName;
    // The objects go in this order: font file, descriptor, CID font, ToUnicode and Type0. Each one
    // refers back to objects already numbered.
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
    // Each glyph number serves directly as its CID, because Show writes 2-byte glyph numbers and
    // the encoding is Identity-H.
    for (uint16_t glyph : glyphs)
        widths += std::to_string(glyph) + " [" + std::to_string(face_.Advance(glyph)) + "] ";
    const int cidFont =
        objects.Add("<< /Type /Font /Subtype /CIDFontType0 /BaseFont " + name +
                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                    "/FontDescriptor " +
                    std::to_string(descriptor) + " 0 R /DW 1000 /W [" + widths + "] >>");
    const int toUnicode = objects.AddStream("", ToUnicode(shown_));
    // The Type0 font's number is the one returned and the one pages name in their resources.
    return objects.Add("<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                       " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cidFont) +
                       " 0 R] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
}

std::optional<fonts::OpenTypeFace> FindReportFace(const std::filesystem::path& programFolder,
                                                  const char* chosen) {
    // A chosen file is the only place searched, and its result is returned even when it holds no
    // face.
    if (chosen && *chosen) return fonts::ReadOpenTypeFace(chosen, kFaceName);
    for (const std::filesystem::path& folder : ProgramFontFolders(programFolder))
        for (const std::filesystem::path& file : FontFiles(folder))
            if (auto face = fonts::ReadOpenTypeFace(file, kFaceName)) return face;
#ifndef _WIN32
    // A system's own copy of the collection, where the program was installed without one.
    const char* const paths[] = {
        CWR_PDF_FONT_FILE,
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",  // Debian, Ubuntu
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",       // Arch
        "/usr/share/fonts/opentype/noto/NotoSansMonoCJKsc-Regular.otf",
    };
    for (const char* path : paths)
        if (auto face = fonts::ReadOpenTypeFace(path, kFaceName)) return face;
#endif
    return std::nullopt;
}

std::optional<fonts::OpenTypeFace> FindReportFace() {
    // A missing environment variable gives a null pointer, which is taken as no choice.
    return FindReportFace(ProgramFolder(), std::getenv("CWR_PDF_FONT"));
}

}  // namespace cwr::pdf
