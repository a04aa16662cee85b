// Cutting a subset of a CID-keyed CFF font, on a small font made here whose
// charstrings are known byte for byte: subroutine calls are replaced by the
// subroutines' bodies (operands before a call reach the operator inside it),
// hint masks keep their length, glyph ids of the source stay as CIDs, and a
// font whose subroutines call each other without end is refused, not run.
#include "fonts/cff_subset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cwr::fonts {
namespace {

using Bytes = std::string;

Bytes U16(uint32_t v) {
    return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}

Bytes U32(uint32_t v) {
    return U16(v >> 16) + U16(v & 0xFFFF);
}

// A Type 2 / DICT operand of -107..107 in one byte.
Bytes N(int v) {
    return Bytes(1, static_cast<char>(v + 139));
}

Bytes Op(int op) {
    return op >= 1200 ? Bytes{'\x0C', static_cast<char>(op - 1200)}
                      : Bytes(1, static_cast<char>(op));
}

// An integer operand in five bytes, so that offsets do not change sizes.
Bytes Int5(uint32_t v) {
    return "\x1D" + U32(v);
}

Bytes Index(const std::vector<Bytes>& items) {
    if (items.empty()) return U16(0);
    Bytes out = U16(static_cast<uint32_t>(items.size())) + "\x04";
    uint32_t offset = 1;
    out += U32(offset);
    for (const Bytes& item : items) out += U32(offset += static_cast<uint32_t>(item.size()));
    for (const Bytes& item : items) out += item;
    return out;
}

constexpr int kRmoveto = 21, kRlineto = 5, kEndchar = 14, kCallsubr = 10, kCallgsubr = 29;
constexpr int kReturn = 11, kHstemhm = 18, kHintmask = 19;
const Bytes kMask("\xFF\x00", 2);  // nine stems: two bytes, the second read as no operator

// Four horizontal stems, then five vertical ones given to the hint mask.
const Bytes kHStems = N(0) + N(10) + N(20) + N(10) + N(40) + N(10) + N(60) + N(10);
const Bytes kVStems = N(0) + N(5) + N(10) + N(5) + N(20) + N(5) + N(30) + N(5) + N(40) + N(5);

// Global subroutines (bias 107): 0 draws a line, 1 draws with the operands
// its caller left, 2..4 call the next one many times, 5 returns at once.
std::vector<Bytes> GlobalSubrs() {
    std::vector<Bytes> subrs = {N(5) + N(6) + Op(kRlineto) + Op(kReturn),
                                Op(kRlineto) + Op(kReturn)};
    for (int next = 3; next <= 5; ++next) {
        Bytes calls;
        for (int k = 0; k < 1000; ++k) calls += N(next - 107) + Op(kCallgsubr);
        subrs.push_back(calls + Op(kReturn));
    }
    subrs.push_back(Op(kReturn));
    return subrs;
}

// Glyph 0 .notdef; 1 calls global subroutine 0; 2 hints nine stems and
// calls the local subroutine, which has a hint mask of its own, then passes
// operands into global subroutine 1; 3 starts the endless calls.
std::vector<Bytes> Charstrings() {
    return {
        Op(kEndchar),
        N(10) + N(20) + Op(kRmoveto) + N(-107) + Op(kCallgsubr) + Op(kEndchar),
        kHStems + Op(kHstemhm) + kVStems + Op(kHintmask) + kMask + N(-107) + Op(kCallsubr) + N(3) +
            N(4) + N(-106) + Op(kCallgsubr) + Op(kEndchar),
        N(-105) + Op(kCallgsubr) + Op(kEndchar),
    };
}

Bytes LocalSubr() {
    return Op(kHintmask) + kMask + N(1) + N(2) + Op(kRlineto) + Op(kReturn);
}

Bytes MakeFont() {
    const Bytes header("\x01\x00\x04\x04", 4);
    const Bytes names = Index({"Test"});
    const Bytes strings = Index({"Adobe", "Identity"});
    const Bytes globals = Index(GlobalSubrs());
    const Bytes charstrings = Index(Charstrings());
    const Bytes fdSelect = Bytes(1, '\x03') + U16(1) + U16(0) + Bytes(1, '\0') + U16(4);
    const Bytes subrs = Index({LocalSubr()});
    auto top = [&](uint32_t cs, uint32_t fds, uint32_t fda) {
        return Index({Int5(391) + Int5(392) + Int5(0) + Op(1230) + Int5(cs) + Op(17) + Int5(fds) +
                      Op(1237) + Int5(fda) + Op(1236)});
    };
    // defaultWidthX, nominalWidthX, and the local subroutines right after the dict.
    auto privateWith = [](uint32_t subrsAt) {
        return Int5(0) + Op(20) + Int5(0) + Op(21) + Int5(subrsAt) + Op(19);
    };
    const Bytes privateDict = privateWith(static_cast<uint32_t>(privateWith(0).size()));
    auto fdArray = [&](uint32_t privateAt) {
        return Index({Int5(static_cast<uint32_t>(privateDict.size())) + Int5(privateAt) + Op(18)});
    };
    const uint32_t cs = static_cast<uint32_t>(header.size() + names.size() + top(0, 0, 0).size() +
                                              strings.size() + globals.size());
    const uint32_t fds = cs + static_cast<uint32_t>(charstrings.size());
    const uint32_t fda = fds + static_cast<uint32_t>(fdSelect.size());
    const uint32_t privateAt = fda + static_cast<uint32_t>(fdArray(0).size());
    return header + names + top(cs, fds, fda) + strings + globals + charstrings + fdSelect +
           fdArray(privateAt) + privateDict + subrs;
}

// Reading the subset back: the Top DICT's integer operands by operator, and INDEXes.
struct Reader {
    const Bytes& b;
    uint32_t At(size_t i) const { return static_cast<unsigned char>(b.at(i)); }
    uint32_t Offset(size_t at, uint32_t size) const {
        uint32_t v = 0;
        for (uint32_t k = 0; k < size; ++k) v = v << 8 | At(at + k);
        return v;
    }
    std::vector<Bytes> ReadIndex(size_t at, size_t* end = nullptr) const {
        const uint32_t count = Offset(at, 2);
        std::vector<Bytes> items;
        if (count == 0) {
            if (end) *end = at + 2;
            return items;
        }
        const uint32_t size = At(at + 2);
        const size_t data = at + 3 + (count + 1) * size - 1;
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t from = Offset(at + 3 + i * size, size);
            const uint32_t to = Offset(at + 3 + (i + 1) * size, size);
            items.push_back(b.substr(data + from, to - from));
        }
        if (end) *end = data + Offset(at + 3 + count * size, size);
        return items;
    }
    // The last operand before the operator in a DICT of five-byte and one-byte integers.
    static int64_t Operand(const Bytes& dict, int op) {
        std::vector<int64_t> operands;
        for (size_t i = 0; i < dict.size();) {
            const auto v = static_cast<unsigned char>(dict[i]);
            if (v == 29) {
                int32_t value = 0;
                for (int k = 1; k <= 4; ++k)
                    value = static_cast<int32_t>(static_cast<uint32_t>(value) << 8 |
                                                 static_cast<unsigned char>(dict[i + k]));
                operands.push_back(value);
                i += 5;
            } else if (v >= 32 && v <= 246) {
                operands.push_back(v - 139);
                ++i;
            } else {
                const int found = v == 12 ? 1200 + static_cast<unsigned char>(dict[i + 1]) : v;
                if (found == op) return operands.back();
                operands.clear();
                i += v == 12 ? 2 : 1;
            }
        }
        ADD_FAILURE() << "no operator " << op;
        return 0;
    }
};

TEST(CffSubset, SubroutinesAreWrittenOutAndHintMasksKeepTheirLength) {
    const Bytes font = MakeFont();
    const auto subset = SubsetCidCff(font, {1, 2});
    ASSERT_TRUE(subset);
    const Reader r{*subset};
    size_t end = 0;
    r.ReadIndex(r.At(2), &end);  // names
    const auto tops = r.ReadIndex(end, &end);
    ASSERT_EQ(tops.size(), 1u);
    const auto strings = r.ReadIndex(end, &end);
    EXPECT_EQ(strings, (std::vector<Bytes>{"Adobe", "Identity"}));
    EXPECT_TRUE(r.ReadIndex(end).empty()) << "no global subroutines are left";

    const auto charstrings = r.ReadIndex(static_cast<size_t>(Reader::Operand(tops[0], 17)));
    const std::vector<Bytes> expected = {
        Op(kEndchar),
        N(10) + N(20) + Op(kRmoveto) + N(5) + N(6) + Op(kRlineto) + Op(kEndchar),
        kHStems + Op(kHstemhm) + kVStems + Op(kHintmask) + kMask + Op(kHintmask) + kMask + N(1) +
            N(2) + Op(kRlineto) + N(3) + N(4) + Op(kRlineto) + Op(kEndchar),
    };
    EXPECT_EQ(charstrings, expected);

    // The glyph ids of the source are the CIDs: charset format 0 after .notdef.
    const auto charset = static_cast<size_t>(Reader::Operand(tops[0], 15));
    EXPECT_EQ(subset->substr(charset, 5), Bytes(1, '\0') + U16(1) + U16(2));
    EXPECT_EQ(Reader::Operand(tops[0], 1234), 4) << "CIDCount: every source glyph id";
    // The font dict's private dict no longer names local subroutines.
    const auto fdArray = r.ReadIndex(static_cast<size_t>(Reader::Operand(tops[0], 1236)));
    ASSERT_EQ(fdArray.size(), 1u);
    const auto privateAt = static_cast<size_t>(Reader::Operand(fdArray[0], 18));
    const Bytes privateDict = subset->substr(privateAt);
    EXPECT_EQ(privateDict.find(Op(19)), Bytes::npos);
}

TEST(CffSubset, EndlessSubroutineCallsAreRefused) {
    const Bytes font = MakeFont();
    EXPECT_FALSE(SubsetCidCff(font, {3}));
    EXPECT_TRUE(SubsetCidCff(font, {1}));
}

}  // namespace
}  // namespace cwr::fonts
