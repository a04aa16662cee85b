#pragma once
// One face of an OpenType font file or collection with CFF outlines: the
// tables that embedding a subset of it in a PDF reads (character map,
// advance widths, metrics, the CFF data).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cwr::fonts {

struct OpenTypeFace {
    std::string file;  // the whole font file
    std::string postScriptName;
    size_t cffOffset = 0;
    size_t cffLength = 0;
    size_t cmapSubtable = 0;         // offset of the format 4 Unicode subtable
    std::vector<uint16_t> advances;  // font units, one per glyph
    int unitsPerEm = 1000;
    int bbox[4] = {0, 0, 0, 0};  // xMin yMin xMax yMax, font units
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;

    std::string_view Cff() const { return std::string_view(file).substr(cffOffset, cffLength); }
    int GlyphCount() const { return static_cast<int>(advances.size()); }
    // The glyph the face maps the character to; 0 (.notdef) when it has none.
    uint16_t Glyph(char16_t c) const;
    // Advance width in thousandths of the font size.
    int Advance(uint16_t glyph) const;
    // A font unit value in thousandths of the font size.
    int Scaled(int units) const;
};

// The face with the PostScript name from an OpenType font (.otf) or collection
// (.ttc, .otc); nothing when the file cannot be read, holds no such face, or
// the face has no CFF outlines or no Unicode character map.
std::optional<OpenTypeFace> ReadOpenTypeFace(const std::string& path,
                                             const std::string& postScriptName);

}  // namespace cwr::fonts
