/*
 * Finds one face of an OpenType font or collection by its PostScript name and reads what embedding
 * needs from it. ReadOpenTypeFace walks the face directories (one for a plain font, several for a
 * collection) and compares each face's name table. On a match, ReadFace reads the character map,
 * advances and head/hhea/OS2 values, but only records where the CFF table lies; the outlines are
 * read later through Cff(). Reads go through FontBytes or a checked source Read, so damaged data
 * throws FontFormatError. ReadOpenTypeFace turns that into nothing, and Glyph turns it into glyph
 * 0.
 */
#include "fonts/open_type_face.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "fonts/font_bytes.h"

namespace cwr::fonts {
namespace {

// Packs four characters big-endian, as tags are stored in the file, so Tag("CFF ") equals the U32
// read from a table record's tag field.
constexpr uint32_t Tag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[3]));
}

struct Table {
    size_t offset;
    size_t length;
};

using TableDirectory = std::map<uint32_t, Table>;

// Reads the 12-byte offset table only for its table count at byte 4, then the 16-byte records
// after it: tag at 0, offset at 8, length at 12. Each table's range is checked against the whole
// file here, so a later read of a listed table cannot fail on bounds. A repeated tag keeps its
// last record.
TableDirectory ReadDirectory(FontSource& source, size_t at) {
    const uint32_t count = FontBytes(source.Read(at, 12)).U16(4);
    const std::string records = source.Read(at + 12, 16 * size_t{count});
    const FontBytes b(records);
    TableDirectory tables;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 16 * size_t{i};
        const Table table{b.U32(record + 8), b.U32(record + 12)};
        if (table.offset > source.Size() || table.length > source.Size() - table.offset)
            throw FontFormatError("a table lies outside the file");
        tables[b.U32(record)] = table;
    }
    return tables;
}

// An absent required table throws, which ends the reading of that face and, through the catch in
// ReadOpenTypeFace, of the whole search.
const Table& Need(const TableDirectory& tables, uint32_t tag) {
    const auto found = tables.find(tag);
    if (found == tables.end()) throw FontFormatError("a table is missing");
    return found->second;
}

std::string ReadTable(FontSource& source, const TableDirectory& tables, uint32_t tag) {
    const Table& table = Need(tables, tag);
    return source.Read(table.offset, table.length);
}

// The offsets of the faces' table directories: one for a single font, several in a collection.
std::vector<size_t> FaceDirectories(FontSource& source) {
    // A collection starts with the tag ttcf, holds its face count at byte 8 and lists the
    // directory offsets from byte 12. Anything else is taken as a single font whose directory
    // starts at 0.
    const std::string header = source.Read(0, 12);
    const FontBytes b(header);
    if (b.U32(0) != Tag("ttcf")) return {0};
    // Capped at 256 faces, so a damaged count cannot ask for billions of offset bytes.
    const uint32_t count = std::min(b.U32(8), uint32_t{256});
    const std::string offsets = source.Read(12, 4 * size_t{count});
    std::vector<size_t> faces;
    for (uint32_t i = 0; i < count; ++i) faces.push_back(FontBytes(offsets).U32(4 * size_t{i}));
    return faces;
}

// The PostScript name (name id 6) in a Macintosh (ASCII) or Windows (UTF-16BE) record.
std::string PostScriptName(std::string_view table) {
    // The name table holds its record count at 2 and its string storage offset at 4. Its 12-byte
    // records start at 6, with platform at 0, name id at 6, length at 8 and string offset at 10.
    // The first record with name id 6 on platform 1 or 3 decides.
    const FontBytes b(table);
    const uint32_t count = b.U16(2);
    const size_t strings = b.U16(4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 6 + 12 * size_t{i};
        if (b.U16(record + 6) != 6) continue;
        const uint32_t platform = b.U16(record);
        const std::string_view text = b.Slice(strings + b.U16(record + 10), b.U16(record + 8));
        if (platform == 1) return std::string(text);
        if (platform == 3) {
            std::string ascii;
            // Keeps the low byte of each UTF-16BE unit, starting at the odd byte. For example,
            // bytes 00 41 00 42 give "AB".
            for (size_t k = 1; k < text.size(); k += 2) ascii += text[k];
            return ascii;
        }
    }
    // An empty result only matches an empty wanted name, so a face without such a record is
    // otherwise skipped.
    return {};
}

// The Unicode BMP subtable (format 4) of the character map.
size_t UnicodeSubtable(std::string_view cmap) {
    // Encoding records are 8 bytes from offset 4: platform, encoding, subtable offset. The first
    // Windows BMP (3, 1) or any platform 0 record whose subtable is format 4 is chosen. Having
    // none throws, so the face cannot be read.
    const FontBytes b(cmap);
    const uint32_t count = b.U16(2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 4 + 8 * size_t{i};
        const uint32_t platform = b.U16(record), encoding = b.U16(record + 2);
        const bool unicode = (platform == 3 && encoding == 1) || platform == 0;
        const size_t subtable = b.U32(record + 4);
        if (unicode && b.U16(subtable) == 4) return subtable;
    }
    throw FontFormatError("no Unicode character map");
}

// The advance widths only: the side bearings after each are not needed.
std::vector<uint16_t> Advances(FontSource& source, const TableDirectory& tables,
                               std::string_view hhea) {
    // The maxp glyph count sits at byte 4 and the hhea numberOfHMetrics at byte 34. Each hmtx
    // record is 4 bytes with the advance first, and only the records are read, not the side
    // bearings after them.
    const uint32_t glyphs = FontBytes(ReadTable(source, tables, Tag("maxp"))).U16(4);
    const uint32_t metrics = FontBytes(hhea).U16(34);
    // Both counts must be at least one, because each glyph takes record min(g, records - 1).
    if (metrics == 0 || glyphs == 0) throw FontFormatError("no glyph metrics");
    const uint32_t records = std::min(glyphs, metrics);
    const std::string hmtx = source.Read(Need(tables, Tag("hmtx")).offset, 4 * size_t{records});
    const FontBytes b(hmtx);
    std::vector<uint16_t> advances;
    advances.reserve(glyphs);
    for (uint32_t g = 0; g < glyphs; ++g)
        advances.push_back(static_cast<uint16_t>(b.U16(4 * size_t{std::min(g, records - 1)})));
    return advances;
}

OpenTypeFace ReadFace(std::shared_ptr<FontSource> source, const TableDirectory& tables) {
    OpenTypeFace face;
    // Only the position of the CFF table is kept; its bytes stay in the source until a subset
    // reads them.
    const Table& cff = Need(tables, Tag("CFF "));
    face.cffOffset = cff.offset;
    face.cffLength = cff.length;
    face.cmap = ReadTable(*source, tables, Tag("cmap"));
    face.cmapSubtable = UnicodeSubtable(face.cmap);
    const std::string hhea = ReadTable(*source, tables, Tag("hhea"));
    face.advances = Advances(*source, tables, hhea);
    const std::string headTable = ReadTable(*source, tables, Tag("head"));
    const FontBytes head(headTable);
    // unitsPerEm sits at byte 18 of head. Values below 16 are rejected, which also keeps Scaled
    // from dividing by zero.
    face.unitsPerEm = static_cast<int>(head.U16(18));
    if (face.unitsPerEm < 16) throw FontFormatError("bad units per em");
    // xMin, yMin, xMax, yMax are signed 16-bit values at bytes 36 to 42 of head.
    for (int k = 0; k < 4; ++k) face.bbox[k] = head.S16(36 + 2 * k);
    face.ascent = FontBytes(hhea).S16(4);
    face.descent = FontBytes(hhea).S16(6);
    // Cap height falls back to the ascent unless OS/2 version 2 or later supplies sCapHeight at
    // byte 88.
    face.capHeight = face.ascent;
    if (tables.count(Tag("OS/2"))) {
        const std::string os2Table = ReadTable(*source, tables, Tag("OS/2"));
        const FontBytes os2(os2Table);
        if (os2.U16(0) >= 2) face.capHeight = os2.S16(88);
    }
    // The source moves into the face last, after every read that can throw.
    face.source = std::move(source);
    return face;
}

}  // namespace

uint16_t OpenTypeFace::Glyph(char16_t c) const {
    const FontBytes b(cmap);
    try {
        // segCountX2 sits at byte 6. The endCode array starts at 14 and is followed by a 2-byte
        // pad, then the startCode, idDelta and idRangeOffset arrays, each with one 16-bit entry
        // per segment.
        const size_t segments = b.U16(cmapSubtable + 6) / 2;
        const size_t ends = cmapSubtable + 14;
        const size_t starts = ends + 2 * segments + 2;
        const size_t deltas = starts + 2 * segments;
        const size_t rangeOffsets = deltas + 2 * segments;
        // The segments are sorted by their last character: the first that ends at or after c.
        size_t low = 0, high = segments;
        while (low < high) {
            const size_t mid = (low + high) / 2;
            if (b.U16(ends + 2 * mid) < c)
                low = mid + 1;
            else
                high = mid;
        }
        if (low == segments) return 0;
        const size_t i = low;
        const uint32_t start = b.U16(starts + 2 * i);
        if (c < start) return 0;
        const uint32_t delta = b.U16(deltas + 2 * i);
        const uint32_t rangeOffset = b.U16(rangeOffsets + 2 * i);
        // Without a range offset, the glyph is the character plus the delta modulo 65536. For
        // example, 0x4E00 with delta 0xB3A0 gives 0x101A0, truncated to 0x01A0.
        if (rangeOffset == 0) return static_cast<uint16_t>(c + delta);
        // The range offset counts bytes from its own entry. For example, in a segment starting at
        // 0x20 with offset 8, character 0x22 reads the 16-bit value 8 + 4 bytes past that entry.
        const uint32_t glyph = b.U16(rangeOffsets + 2 * i + rangeOffset + 2 * (c - start));
        // A zero from the glyph array means no glyph and is not shifted by the delta.
        return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
    } catch (const FontFormatError&) {
    }
    // Reached when no segment holds c, or when a damaged map reads outside the table, so lookups
    // never throw.
    return 0;
}

int OpenTypeFace::Advance(uint16_t glyph) const {
    // Glyph ids past the face's glyph count get width 0.
    return glyph < advances.size() ? Scaled(advances[glyph]) : 0;
}

int OpenTypeFace::Scaled(int units) const {
    // For example, 500 units at 2048 units per em give round(244.14) = 244.
    return static_cast<int>(std::lround(1000.0 * units / unitsPerEm));
}

std::optional<OpenTypeFace> ReadOpenTypeFace(const std::filesystem::path& path,
                                             const std::string& postScriptName) {
    std::shared_ptr<FontSource> file = OpenFontFile(path);
    if (!file) return std::nullopt;
    std::optional<OpenTypeFace> face = ReadOpenTypeFace(std::move(file), postScriptName);
    // The path is recorded only when a face was found.
    if (face) face->path = path;
    return face;
}

std::optional<OpenTypeFace> ReadOpenTypeFace(std::shared_ptr<FontSource> source,
                                             const std::string& postScriptName) {
    try {
        // Faces are tried in file order; the first whose PostScript name matches is read, and a
        // face without a name table is skipped.
        for (size_t directory : FaceDirectories(*source)) {
            const TableDirectory tables = ReadDirectory(*source, directory);
            const auto name = tables.find(Tag("name"));
            if (name == tables.end() ||
                PostScriptName(source->Read(name->second.offset, name->second.length)) !=
                    postScriptName)
                continue;
            // Moving the source out is harmless here: the function returns right after, or a throw
            // ends the search.
            OpenTypeFace face = ReadFace(std::move(source), tables);
            face.postScriptName = postScriptName;
            return face;
        }
    } catch (const FontFormatError&) {
    }
    return std::nullopt;
}

}  // namespace cwr::fonts
