/*
 * Builds a subset of a CID-keyed CFF font that holds glyph 0 and the asked-for glyphs.
 * SubsetCidCff reads the header and the name, top DICT, string and global subroutine INDEXes, and
 * rejects fonts it does not handle. For each kept glyph it then finds the font dict through
 * FdSelect and copies the charstring through CharstringFlattener, which inlines every local and
 * global subroutine call. Assemble lays out a new font with an empty global subroutine INDEX and
 * private dicts without Subrs. Any FontFormatError raised on the way ends in std::nullopt.
 */
#include "fonts/cff_subset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "fonts/font_bytes.h"

namespace cwr::fonts {
namespace {

// DICT operators; two-byte operators (12 x) are 1200 + x.
constexpr int kCharset = 15, kEncoding = 16, kCharStrings = 17, kPrivate = 18, kSubrs = 19;
constexpr int kUniqueId = 13, kXuid = 14, kRos = 1230, kCidCount = 1234, kUidBase = 1235;
constexpr int kCharstringType = 1206;
constexpr int kFdArray = 1236, kFdSelect = 1237;

// An INDEX whose items are read from the font when asked for, and kept: of
// the tens of thousands of charstrings and subroutines of a CJK font a subset
// needs a few hundred.
class Index {
  public:
    Index() = default;  // an INDEX of nothing
    Index(FontSource& source, size_t at) : source_(&source) {
        count_ = FontBytes(source.Read(at, 2)).U16(0);
        // An empty INDEX is the count alone: no offset size, no offsets, no data.
        if (count_ == 0) {
            end_ = at + 2;
            return;
        }
        offSize_ = FontBytes(source.Read(at + 2, 1)).U8(0);
        if (offSize_ < 1 || offSize_ > 4) throw FontFormatError("bad INDEX");
        offsets_ = at + 3;
        // data_ sits one byte before the first item because offsets count from 1: for an INDEX at
        // 0 with two items and offSize 1, the offsets fill bytes 3..5, data_ is 5 and offset 1
        // points at byte 6.
        data_ = offsets_ + (count_ + size_t{1}) * offSize_ - 1;
        // The whole INDEX lies inside the font, though only some items are read.
        end_ = data_ + Offset(count_);
        if (end_ > source.Size()) throw FontFormatError("font data ends early");
    }

    size_t Count() const { return count_; }
    size_t End() const { return end_; }  // offset just past the INDEX

    // Items are read on first request and cached in a std::map, whose nodes never move, so a
    // returned view holds until the Index is destroyed or reassigned.
    std::string_view Item(size_t i) {
        if (i >= count_) throw FontFormatError("INDEX item out of range");
        auto found = items_.find(i);
        if (found == items_.end()) {
            // One read fetches both the start and end offsets of item i, which lie next to each
            // other in the offset array.
            const std::string bounds = source_->Read(offsets_ + i * offSize_, 2 * size_t{offSize_});
            const FontBytes b(bounds);
            const uint32_t from = b.Offset(0, offSize_), to = b.Offset(offSize_, offSize_);
            // Offsets below 1 or running backwards are rejected before any data is read.
            if (from < 1 || to < from) throw FontFormatError("bad INDEX");
            found = items_.emplace(i, source_->Read(data_ + from, to - from)).first;
        }
        return found->second;
    }

  private:
    // Reads one offset of offSize bytes; Offset(count_) is the end of the last item.
    uint32_t Offset(size_t i) const {
        return FontBytes(source_->Read(offsets_ + i * offSize_, offSize_)).Offset(0, offSize_);
    }

    FontSource* source_ = nullptr;
    size_t count_ = 0;
    uint32_t offSize_ = 0;
    size_t offsets_ = 0;
    size_t data_ = 0;
    size_t end_ = 0;
    std::map<size_t, std::string> items_;
};

void AppendU16(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void AppendU32(std::string& out, uint32_t v) {
    AppendU16(out, v >> 16);
    AppendU16(out, v & 0xFFFF);
}

// Writes an INDEX with four-byte offsets whatever the item sizes. Items "ab" and "c" give offsets
// 1, 3 and 4, then the bytes abc; an empty list gives the count alone.
std::string WriteIndex(const std::vector<std::string>& items) {
    std::string out;
    AppendU16(out, static_cast<uint32_t>(items.size()));
    if (items.empty()) return out;
    out += '\x04';
    uint32_t offset = 1;
    AppendU32(out, offset);
    for (const std::string& item : items)
        AppendU32(out, offset += static_cast<uint32_t>(item.size()));
    for (const std::string& item : items) out += item;
    return out;
}

struct DictEntry {
    int op = 0;
    std::string operands;  // as written in the source font
    std::vector<double> values;
};
using Dict = std::vector<DictEntry>;

// Splits a DICT into entries, with each operator closing the operands read since the previous one;
// operand bytes are kept verbatim so WriteDict can copy entries it does not change.
Dict ParseDict(std::string_view data) {
    const FontBytes b(data);
    Dict dict;
    DictEntry entry;
    size_t i = 0;
    while (i < data.size()) {
        const uint32_t v = b.U8(i);
        if (v <= 21) {
            // An escape byte 12 joins with the next byte into one operator numbered 1200 + x.
            entry.op = v == 12 ? 1200 + static_cast<int>(b.U8(i + 1)) : static_cast<int>(v);
            i += v == 12 ? 2 : 1;
            dict.push_back(std::move(entry));
            entry = DictEntry{};
            continue;
        }
        double value = 0;  // reals are copied as written, never needed as values
        size_t length = 1;
        if (v == 28) {
            value = b.S16(i + 1), length = 3;
        } else if (v == 29) {
            value = static_cast<int32_t>(b.U32(i + 1)), length = 5;
        } else if (v == 30) {
            // A real runs in nibble pairs up to the byte where either nibble is 0xF; length ends
            // as that byte's distance from i plus one.
            for (uint32_t n = 0; (n & 0x0F) != 0x0F && (n >> 4) != 0x0F; ++length)
                n = b.U8(i + length);
        } else if (v >= 32 && v <= 246) {
            value = static_cast<int>(v) - 139;
        } else if (v >= 247 && v <= 250) {
            value = (static_cast<int>(v) - 247) * 256 + static_cast<int>(b.U8(i + 1)) + 108,
            length = 2;
        } else if (v >= 251 && v <= 254) {
            value = -(static_cast<int>(v) - 251) * 256 - static_cast<int>(b.U8(i + 1)) - 108,
            length = 2;
        } else {
            throw FontFormatError("bad DICT operand");
        }
        entry.operands += b.Slice(i, length);
        entry.values.push_back(value);
        i += length;
    }
    return dict;
}

const DictEntry* Find(const Dict& dict, int op) {
    for (const DictEntry& entry : dict)
        if (entry.op == op) return &entry;
    return nullptr;
}

// which picks the operand: Private holds its size at 0 and its offset at 1. A missing entry, too
// few operands or a negative value each throw.
size_t OffsetOf(const Dict& dict, int op, size_t which = 0) {
    const DictEntry* entry = Find(dict, op);
    if (!entry || entry->values.size() <= which || entry->values[which] < 0)
        throw FontFormatError("a DICT entry is missing");
    return static_cast<size_t>(entry->values[which]);
}

// An integer in the five-byte form, so that a DICT's size does not depend on the offsets it holds.
std::string Int5(size_t value) {
    std::string out(1, '\x1D');
    AppendU32(out, static_cast<uint32_t>(value));
    return out;
}

// Built entries carry only operand bytes; their values stay empty, as only WriteDict reads them.
DictEntry Entry(int op, std::initializer_list<size_t> values) {
    DictEntry entry;
    entry.op = op;
    for (size_t v : values) entry.operands += Int5(v);
    return entry;
}

std::string WriteDict(const Dict& dict) {
    std::string out;
    for (const DictEntry& entry : dict) {
        out += entry.operands;
        // Two-byte operators are written back as the escape byte 12 followed by x.
        if (entry.op >= 1200) out += '\x0C';
        out += static_cast<char>(entry.op >= 1200 ? entry.op - 1200 : entry.op);
    }
    return out;
}

Dict Without(const Dict& dict, std::initializer_list<int> ops) {
    Dict kept;
    for (const DictEntry& entry : dict)
        if (std::find(ops.begin(), ops.end(), entry.op) == ops.end()) kept.push_back(entry);
    return kept;
}

// The bias is added to a call's operand to give the subroutine index; with 1000 subroutines,
// operand -107 calls subroutine 0.
long SubrBias(size_t count) {
    return count < 1240 ? 107 : count < 33900 ? 1131 : 32768;
}

// Copies a Type 2 charstring with every subroutine call replaced by the
// subroutine's body. Operands wait in `pending_` until their operator is
// written, so that a call's subroutine number can be dropped; the stems are
// counted because a hint mask is as many bytes long as they need.
class CharstringFlattener {
  public:
    CharstringFlattener(Index& global, Index& local) : global_(global), local_(local) {}

    std::string Flatten(std::string_view charstring) {
        Run(charstring, 0);
        return std::move(out_);
    }

  private:
    static constexpr int kMaxNesting = 10;
    // Bytes read per glyph, subroutines included: a real glyph reads a few
    // thousand; a damaged font whose subroutines call each other over and
    // over stops here instead of running for ever.
    static constexpr size_t kMaxBytesRead = 1 << 20;
    static constexpr size_t kMaxOperands = 48;

    void Run(std::string_view code, int depth) {
        if (depth > kMaxNesting) throw FontFormatError("subroutines nest too deep");
        const FontBytes b(code);
        size_t i = 0;
        // ended_ outlives the Run that set it, so an endchar inside a subroutine also stops every
        // caller's loop.
        while (i < code.size() && !ended_) {
            if (++read_ > kMaxBytesRead) throw FontFormatError("charstring runs too long");
            const uint32_t v = b.U8(i);
            // Byte 28 and bytes 32..255 start operands and the rest are operators; Operand returns
            // the length to skip.
            if (v == 28 || v >= 32) {
                i += Operand(b, i);
                continue;
            }
            if (v == 10 || v == 29) {  // callsubr, callgsubr
                if (values_.empty()) throw FontFormatError("subroutine call without a number");
                Index& subrs = v == 10 ? local_ : global_;
                // The subroutine number is the last operand. Its bytes are cut from pending_
                // through starts_, while the operands before it stay pending and are written with
                // the first operator inside the subroutine.
                const long number = std::lround(values_.back()) + SubrBias(subrs.Count());
                pending_.resize(starts_.back());
                starts_.pop_back();
                values_.pop_back();
                if (number < 0 || static_cast<size_t>(number) >= subrs.Count())
                    throw FontFormatError("subroutine number out of range");
                Run(subrs.Item(static_cast<size_t>(number)), depth + 1);
                ++i;
                continue;
            }
            // A return ends only this Run; pending operands stay for the caller's next operator,
            // and the caller resumes just past its call byte.
            if (v == 11) return;  // return from a subroutine
            i += Operator(b, i, v);
        }
    }

    size_t Operand(const FontBytes& b, size_t i) {
        const uint32_t v = b.U8(i);
        double value = 0;
        size_t length = 1;
        if (v == 28)
            value = b.S16(i + 1), length = 3;
        else if (v <= 246)
            value = static_cast<int>(v) - 139;
        else if (v <= 250)
            value = (static_cast<int>(v) - 247) * 256 + static_cast<int>(b.U8(i + 1)) + 108,
            length = 2;
        else if (v <= 254)
            value = -(static_cast<int>(v) - 251) * 256 - static_cast<int>(b.U8(i + 1)) - 108,
            length = 2;
        else
            value = static_cast<int32_t>(b.U32(i + 1)) / 65536.0, length = 5;
        if (values_.size() == kMaxOperands) throw FontFormatError("operand stack overflow");
        starts_.push_back(pending_.size());
        values_.push_back(value);
        pending_ += b.Slice(i, length);
        return length;
    }

    // Writes the operator with its operands; returns its length in the source.
    size_t Operator(const FontBytes& b, size_t i, uint32_t v) {
        size_t length = 1;
        switch (v) {
            case 1:
            case 3:
            case 18:
            case 23:  // hstem, vstem, hstemhm, vstemhm
                // Stems come in pairs, so integer division drops an odd leading width: five
                // operands count two stems.
                stems_ += values_.size() / 2;
                break;
            case 19:
            case 20:  // hintmask, cntrmask: a leading pair list is a vstem
                stems_ += values_.size() / 2;
                // A mask takes one bit per stem, rounded up to whole bytes: nine stems give two
                // bytes, all copied as part of the operator.
                length += (stems_ + 7) / 8;
                break;
            case 14:  // endchar
                ended_ = true;
                break;
            case 12: {
                // Of the two-byte operators only the flex family draws; the
                // arithmetic ones would make subroutine numbers computed.
                const uint32_t escaped = b.U8(i + 1);
                if (escaped < 34 || escaped > 37)
                    throw FontFormatError("charstring operator not followed");
                length = 2;
                break;
            }
            case 0:
            case 2:
            case 9:
            case 13:
            case 15:
            case 16:
            case 17:
                throw FontFormatError("reserved charstring operator");
            default:
                break;
        }
        // Operands reach out_ only in front of their operator, and every operator clears the
        // waiting stack.
        out_ += pending_;
        out_ += b.Slice(i, length);
        pending_.clear();
        starts_.clear();
        values_.clear();
        return length;
    }

    Index& global_;
    Index& local_;
    std::string out_;
    std::string pending_;
    std::vector<size_t> starts_;  // where each waiting operand begins in pending_
    std::vector<double> values_;
    size_t stems_ = 0;
    size_t read_ = 0;
    bool ended_ = false;
};

struct FontDictParts {
    Dict font;
    Dict priv;
    Index subrs;
};

// The Private entry gives the size, then the offset; the Subrs offset inside the private dict
// counts from the dict's own start.
FontDictParts ReadFontDict(FontSource& cff, std::string_view fontDict) {
    FontDictParts parts{ParseDict(fontDict), {}, {}};
    const size_t size = OffsetOf(parts.font, kPrivate, 0);
    const size_t offset = OffsetOf(parts.font, kPrivate, 1);
    parts.priv = ParseDict(cff.Read(offset, size));
    if (Find(parts.priv, kSubrs)) parts.subrs = Index(cff, offset + OffsetOf(parts.priv, kSubrs));
    return parts;
}

// The font dict of each glyph: a byte per glyph (format 0), read when asked
// for, or ranges of glyphs (format 3), read at once.
class FdSelect {
  public:
    FdSelect(FontSource& cff, size_t at) : cff_(cff), at_(at) {
        format_ = FontBytes(cff.Read(at, 1)).U8(0);
        if (format_ == 3) {
            const uint32_t count = FontBytes(cff.Read(at + 1, 2)).U16(0);
            // Reads every range plus the two-byte sentinel glyph that ends the last one.
            ranges_ = cff.Read(at + 3, 3 * size_t{count} + 2);
        } else if (format_ != 0) {
            throw FontFormatError("unknown FDSelect format");
        }
    }

    uint32_t Of(uint32_t glyph) const {
        if (format_ == 0) return FontBytes(cff_.Read(at_ + 1 + glyph, 1)).U8(0);
        const FontBytes b(ranges_);
        // Each range ends where the next begins and the last ends at the sentinel; with ranges
        // starting at 0 and 100 and sentinel 300, glyph 150 gets the second range's font dict.
        for (size_t range = 0; range + 3 < ranges_.size(); range += 3)
            if (glyph >= b.U16(range) && glyph < b.U16(range + 3)) return b.U8(range + 2);
        throw FontFormatError("glyph outside FDSelect");
    }

  private:
    FontSource& cff_;
    size_t at_;
    uint32_t format_ = 0;
    std::string ranges_;  // first glyph and font dict of each range, then the sentinel
};

struct Subset {
    std::vector<uint16_t> glyphs;  // new glyph id -> source glyph id (the CID)
    std::vector<uint8_t> fonts;    // new glyph id -> font dict
    std::vector<std::string> charstrings;
};

std::string Assemble(std::string_view name, const Dict& top, size_t cidCount,
                     std::string_view strings, const std::vector<FontDictParts>& fontDicts,
                     const Subset& subset) {
    // Format 0 leaves out glyph 0, so the charset holds one entry fewer than there are glyphs.
    std::string charset(1, '\0');  // format 0: the CID of every glyph after .notdef
    for (size_t g = 1; g < subset.glyphs.size(); ++g) AppendU16(charset, subset.glyphs[g]);
    std::string fdSelect(1, '\0');  // format 0: the font dict of every glyph
    for (uint8_t fd : subset.fonts) fdSelect += static_cast<char>(fd);
    const std::string charStrings = WriteIndex(subset.charstrings);
    std::vector<std::string> privates;
    for (const FontDictParts& fd : fontDicts)
        privates.push_back(WriteDict(Without(fd.priv, {kSubrs})));

    // Every offset is a five-byte integer, so sizes are known before the offsets.
    auto topWith = [&](size_t charsetAt, size_t fdSelectAt, size_t charStringsAt,
                       size_t fdArrayAt) {
        Dict dict = top;
        dict.push_back(Entry(kCidCount, {cidCount}));
        dict.push_back(Entry(kCharset, {charsetAt}));
        dict.push_back(Entry(kFdSelect, {fdSelectAt}));
        dict.push_back(Entry(kCharStrings, {charStringsAt}));
        dict.push_back(Entry(kFdArray, {fdArrayAt}));
        return WriteIndex({WriteDict(dict)});
    };
    auto fdArrayWith = [&](size_t privatesAt) {
        std::vector<std::string> dicts;
        for (size_t k = 0; k < fontDicts.size(); ++k) {
            Dict dict = Without(fontDicts[k].font, {kPrivate});
            // Private dicts are laid end to end in font-dict order, each Private entry holding its
            // size, then its offset.
            dict.push_back(Entry(kPrivate, {privates[k].size(), privatesAt}));
            privatesAt += privates[k].size();
            dicts.push_back(WriteDict(dict));
        }
        return WriteIndex(dicts);
    };
    const std::string header("\x01\x00\x04\x04", 4);
    const std::string names = WriteIndex({std::string(name)});
    // Two zero bytes make an INDEX of count 0; the flattened charstrings call no global
    // subroutines.
    const std::string globalSubrs(2, '\0');
    // The offsets follow the write order: header, name INDEX, top DICT INDEX, strings, global
    // subroutines, charset, FDSelect, CharStrings, FDArray, then the private dicts.
    const size_t charsetAt = header.size() + names.size() + topWith(0, 0, 0, 0).size() +
                             strings.size() + globalSubrs.size();
    const size_t fdSelectAt = charsetAt + charset.size();
    const size_t charStringsAt = fdSelectAt + fdSelect.size();
    const size_t fdArrayAt = charStringsAt + charStrings.size();
    const size_t privatesAt = fdArrayAt + fdArrayWith(0).size();

    std::string out = header + names + topWith(charsetAt, fdSelectAt, charStringsAt, fdArrayAt);
    out += strings;
    out += globalSubrs + charset + fdSelect + charStrings + fdArrayWith(privatesAt);
    for (const std::string& p : privates) out += p;
    return out;
}

}  // namespace

std::optional<std::string> SubsetCidCff(FontSource& cff, const std::set<uint16_t>& glyphs) {
    try {
        const std::string head = cff.Read(0, 4);
        const FontBytes header(head);
        if (header.U8(0) != 1) return std::nullopt;
        // The name INDEX begins at the header size held in byte 2.
        Index names(cff, header.U8(2));
        Index tops(cff, names.End());
        const Index strings(cff, tops.End());
        Index global(cff, strings.End());
        // Only a font set holding exactly one font is handled.
        if (names.Count() != 1 || tops.Count() != 1) return std::nullopt;
        const Dict top = ParseDict(tops.Item(0));
        const DictEntry* type = Find(top, kCharstringType);
        // A ROS entry marks a CID-keyed font; a charstring type other than 2, when one is given,
        // is refused.
        if (!Find(top, kRos) || (type && type->values != std::vector<double>{2}))
            return std::nullopt;
        Index charstrings(cff, OffsetOf(top, kCharStrings));
        Index fdArray(cff, OffsetOf(top, kFdArray));
        const FdSelect fdSelect(cff, OffsetOf(top, kFdSelect));
        // Glyph ids are 16-bit throughout the subset, so larger fonts are refused.
        if (charstrings.Count() > 65535) return std::nullopt;
        std::vector<FontDictParts> fontDicts;
        for (size_t fd = 0; fd < fdArray.Count(); ++fd)
            fontDicts.push_back(ReadFontDict(cff, fdArray.Item(fd)));

        Subset subset;
        std::set<uint16_t> wanted = glyphs;
        wanted.insert(0);
        // wanted is an ordered set that holds 0, so glyph 0 comes first whenever the font has
        // glyphs, and the rest follow in ascending order.
        for (uint16_t glyph : wanted) {
            // Glyph ids past the end of the font are skipped without error.
            if (glyph >= charstrings.Count()) continue;
            const uint32_t fd = fdSelect.Of(glyph);
            // A font dict index outside the FDArray refuses the whole font.
            if (fd >= fontDicts.size()) return std::nullopt;
            subset.glyphs.push_back(glyph);
            subset.fonts.push_back(static_cast<uint8_t>(fd));
            subset.charstrings.push_back(
                CharstringFlattener(global, fontDicts[fd].subrs).Flatten(charstrings.Item(glyph)));
        }
        // The entries that Assemble writes anew are dropped, along with the unique-id, XUID and
        // UID-base entries; the rest keep their source bytes.
        const Dict kept = Without(top, {kCharset, kEncoding, kCharStrings, kPrivate, kFdArray,
                                        kFdSelect, kUniqueId, kXuid, kUidBase, kCidCount});
        // CIDCount stays the source glyph count, and the String INDEX is copied byte for byte from
        // between the top DICT INDEX and the global subroutines, so string ids in the kept entries
        // still resolve.
        return Assemble(names.Item(0), kept, charstrings.Count(),
                        cff.Read(tops.End(), strings.End() - tops.End()), fontDicts, subset);
    } catch (const FontFormatError&) {
        return std::nullopt;
    }
}

std::optional<std::string> SubsetCidCff(std::string_view cff, const std::set<uint16_t>& glyphs) {
    // Wraps the bytes in a FontMemory source and runs the same subsetting.
    FontMemory memory(cff);
    return SubsetCidCff(memory, glyphs);
}

}  // namespace cwr::fonts
