#include "fonts/open_type_face.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "fonts/font_bytes.h"

namespace cwr::fonts {
namespace {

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

TableDirectory ReadDirectory(const FontBytes& b, size_t at) {
    TableDirectory tables;
    const uint32_t count = b.U16(at + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = at + 12 + 16 * i;
        const Table table{b.U32(record + 8), b.U32(record + 12)};
        b.Slice(table.offset, table.length);  // the table lies inside the file
        tables[b.U32(record)] = table;
    }
    return tables;
}

const Table& Need(const TableDirectory& tables, uint32_t tag) {
    const auto found = tables.find(tag);
    if (found == tables.end()) throw FontFormatError("a table is missing");
    return found->second;
}

// The offsets of the faces' table directories: one for a single font, several in a collection.
std::vector<size_t> FaceDirectories(const FontBytes& b) {
    if (b.U32(0) != Tag("ttcf")) return {0};
    std::vector<size_t> faces;
    const uint32_t count = b.U32(8);
    for (uint32_t i = 0; i < count && i < 256; ++i) faces.push_back(b.U32(12 + 4 * i));
    return faces;
}

// The PostScript name (name id 6) in a Macintosh (ASCII) or Windows (UTF-16BE) record.
std::string PostScriptName(const FontBytes& b, const Table& name) {
    const uint32_t count = b.U16(name.offset + 2);
    const size_t strings = name.offset + b.U16(name.offset + 4);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = name.offset + 6 + 12 * i;
        if (b.U16(record + 6) != 6) continue;
        const uint32_t platform = b.U16(record);
        const std::string_view text = b.Slice(strings + b.U16(record + 10), b.U16(record + 8));
        if (platform == 1) return std::string(text);
        if (platform == 3) {
            std::string ascii;
            for (size_t k = 1; k < text.size(); k += 2) ascii += text[k];
            return ascii;
        }
    }
    return {};
}

// The Unicode BMP subtable (format 4) of the character map.
size_t UnicodeSubtable(const FontBytes& b, const Table& cmap) {
    const uint32_t count = b.U16(cmap.offset + 2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = cmap.offset + 4 + 8 * i;
        const uint32_t platform = b.U16(record), encoding = b.U16(record + 2);
        const bool unicode = (platform == 3 && encoding == 1) || platform == 0;
        const size_t subtable = cmap.offset + b.U32(record + 4);
        if (unicode && b.U16(subtable) == 4) return subtable;
    }
    throw FontFormatError("no Unicode character map");
}

std::vector<uint16_t> Advances(const FontBytes& b, const TableDirectory& tables) {
    const uint32_t glyphs = b.U16(Need(tables, Tag("maxp")).offset + 4);
    const uint32_t metrics = b.U16(Need(tables, Tag("hhea")).offset + 34);
    const size_t hmtx = Need(tables, Tag("hmtx")).offset;
    if (metrics == 0 || glyphs == 0) throw FontFormatError("no glyph metrics");
    std::vector<uint16_t> advances;
    advances.reserve(glyphs);
    for (uint32_t g = 0; g < glyphs; ++g)
        advances.push_back(static_cast<uint16_t>(b.U16(hmtx + 4 * std::min(g, metrics - 1))));
    return advances;
}

OpenTypeFace ReadFace(std::string file, const TableDirectory& tables) {
    OpenTypeFace face;
    face.file = std::move(file);
    const FontBytes b(face.file);
    const Table& cff = Need(tables, Tag("CFF "));
    face.cffOffset = cff.offset;
    face.cffLength = cff.length;
    face.cmapSubtable = UnicodeSubtable(b, Need(tables, Tag("cmap")));
    face.advances = Advances(b, tables);
    const size_t head = Need(tables, Tag("head")).offset;
    face.unitsPerEm = static_cast<int>(b.U16(head + 18));
    if (face.unitsPerEm < 16) throw FontFormatError("bad units per em");
    for (int k = 0; k < 4; ++k) face.bbox[k] = b.S16(head + 36 + 2 * k);
    const size_t hhea = Need(tables, Tag("hhea")).offset;
    face.ascent = b.S16(hhea + 4);
    face.descent = b.S16(hhea + 6);
    face.capHeight = face.ascent;
    const auto os2 = tables.find(Tag("OS/2"));
    if (os2 != tables.end() && b.U16(os2->second.offset) >= 2)
        face.capHeight = b.S16(os2->second.offset + 88);
    return face;
}

// The largest CJK collections are under 30 MB; anything far larger is no font.
constexpr std::uintmax_t kMaxFontFile = 128u << 20;

std::optional<std::string> ReadFontFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > kMaxFontFile) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string data(static_cast<size_t>(size), '\0');
    if (!in.read(data.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return data;
}

}  // namespace

uint16_t OpenTypeFace::Glyph(char16_t c) const {
    const FontBytes b(file);
    try {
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
        if (rangeOffset == 0) return static_cast<uint16_t>(c + delta);
        const uint32_t glyph = b.U16(rangeOffsets + 2 * i + rangeOffset + 2 * (c - start));
        return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + delta);
    } catch (const FontFormatError&) {
    }
    return 0;
}

int OpenTypeFace::Advance(uint16_t glyph) const {
    return glyph < advances.size() ? Scaled(advances[glyph]) : 0;
}

int OpenTypeFace::Scaled(int units) const {
    return static_cast<int>(std::lround(1000.0 * units / unitsPerEm));
}

std::optional<OpenTypeFace> ReadOpenTypeFace(const std::string& path,
                                             const std::string& postScriptName) {
    std::optional<std::string> file = ReadFontFile(path);
    if (!file) return std::nullopt;
    try {
        const FontBytes b(*file);
        for (size_t directory : FaceDirectories(b)) {
            const TableDirectory tables = ReadDirectory(b, directory);
            const auto name = tables.find(Tag("name"));
            if (name == tables.end() || PostScriptName(b, name->second) != postScriptName) continue;
            OpenTypeFace face = ReadFace(std::move(*file), tables);
            face.postScriptName = postScriptName;
            return face;
        }
    } catch (const FontFormatError&) {
    }
    return std::nullopt;
}

}  // namespace cwr::fonts
