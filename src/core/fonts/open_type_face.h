#pragma once
// One face of an OpenType font file or collection with CFF outlines: the
// tables that embedding a subset of it in a PDF reads (character map,
// advance widths, metrics) and where its CFF outlines lie, which are read from
// the file only in the parts a subset needs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/font_source.h"

namespace cwr::fonts {

struct OpenTypeFace {
    std::filesystem::path path;  // the file it was read from, when read from a file
    std::shared_ptr<FontSource> source;
    std::string postScriptName;
    size_t cffOffset = 0;
    size_t cffLength = 0;
    std::string cmap;                // the character map table
    size_t cmapSubtable = 0;         // offset of the format 4 Unicode subtable in it
    std::vector<uint16_t> advances;  // font units, one per glyph
    int unitsPerEm = 1000;
    int bbox[4] = {0, 0, 0, 0};  // xMin yMin xMax yMax, font units
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;

    // The CFF table, read from the source as it is used.
    FontPart Cff() const { return FontPart(*source, cffOffset, cffLength); }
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
std::optional<OpenTypeFace> ReadOpenTypeFace(const std::filesystem::path& path,
                                             const std::string& postScriptName);
// The same from font data of any source, which the face keeps for its outlines.
std::optional<OpenTypeFace> ReadOpenTypeFace(std::shared_ptr<FontSource> source,
                                             const std::string& postScriptName);

}  // namespace cwr::fonts
