#pragma once
// A subset of a CID-keyed CFF font (the outlines of an OpenType CJK font) for
// embedding in a PDF: only the glyphs asked for, each keeping its glyph id of
// the full font as its CID, with the subroutines written out into the glyphs'
// charstrings so that none of the full font's shared subroutines is needed.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fonts/font_source.h"

namespace cwr::fonts {

// The subset as a complete CFF font (PDF FontFile3, CIDFontType0C); .notdef is
// always added. Nothing when the font is damaged, not CID-keyed, or uses
// charstring operators the subsetting cannot follow. Of the CFF data only the
// parts the subset needs are read: the header, the dictionaries, and the
// charstrings and subroutines the glyphs use.
std::optional<std::string> SubsetCidCff(FontSource& cff, const std::set<uint16_t>& glyphs);
std::optional<std::string> SubsetCidCff(std::string_view cff, const std::set<uint16_t>& glyphs);

}  // namespace cwr::fonts
