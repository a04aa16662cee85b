#pragma once
// Reading back the PDF files the report renderer writes: the object table
// through the cross-reference offsets, the page content streams, and the text
// each page shows with the position of every character, found by following
// the text operators the renderer uses (Tm, Tf, Tz, Tj, TJ).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace cwr::pdftest {

struct PdfFile {
    std::string bytes;
    std::map<int, std::string> objects;  // number -> body between "obj" and "endobj"
};

// Parses the file through its xref table; every failure is a test failure.
inline PdfFile ReadPdf(const std::string& bytes) {
    PdfFile pdf{bytes, {}};
    EXPECT_EQ(bytes.rfind("%PDF-1.4\n", 0), 0u) << "header";
    const size_t start = bytes.rfind("startxref\n");
    EXPECT_NE(start, std::string::npos);
    if (start == std::string::npos) return pdf;
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\n");
    const size_t xref = std::strtoul(bytes.c_str() + start + 10, nullptr, 10);
    EXPECT_EQ(bytes.compare(xref, 5, "xref\n"), 0) << "startxref points at the xref table";
    std::smatch head;
    const std::string table = bytes.substr(xref, start - xref);
    EXPECT_TRUE(std::regex_search(table, head, std::regex("^xref\n0 (\\d+)\n")));
    const int size = std::stoi(head[1]);
    size_t at = head.length(0);
    EXPECT_EQ(table.compare(at, 20, "0000000000 65535 f \n"), 0);
    for (int n = 1; n < size; ++n) {
        at += 20;
        const std::string entry = table.substr(at, 20);
        EXPECT_TRUE(std::regex_match(entry, std::regex("\\d{10} 00000 n \n"))) << entry;
        const size_t offset = std::strtoul(entry.c_str(), nullptr, 10);
        const std::string label = std::to_string(n) + " 0 obj\n";
        EXPECT_EQ(bytes.compare(offset, label.size(), label), 0) << "offset of object " << n;
        const size_t end = bytes.find("\nendobj\n", offset);
        EXPECT_NE(end, std::string::npos);
        pdf.objects[n] = bytes.substr(offset + label.size(), end - offset - label.size());
    }
    EXPECT_NE(table.find("/Size " + std::to_string(size)), std::string::npos);
    return pdf;
}

// The data of a stream object, checked against its /Length.
inline std::string StreamData(const std::string& body) {
    std::smatch m;
    if (!std::regex_search(body, m, std::regex("/Length (\\d+) >>\nstream\n"))) {
        ADD_FAILURE() << "no stream";
        return {};
    }
    const size_t length = std::stoul(m[1]);
    const size_t from = m.position(0) + m.length(0);
    EXPECT_EQ(body.compare(from + length, 10, "\nendstream"), 0) << "stream length";
    return body.substr(from, length);
}

inline int Reference(const std::string& body, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(body, m, std::regex("/" + key + " (\\d+) 0 R"))) return 0;
    return std::stoi(m[1]);
}

// The page objects in the order of the page tree's /Kids.
inline std::vector<int> Pages(const PdfFile& pdf) {
    std::smatch m;
    for (const auto& [n, body] : pdf.objects) {
        if (body.find("/Type /Pages") == std::string::npos) continue;
        std::vector<int> pages;
        const std::string kids = body.substr(body.find("/Kids ["));
        std::regex ref("(\\d+) 0 R");
        for (auto it = std::sregex_iterator(kids.begin(), kids.begin() + kids.find(']'), ref);
             it != std::sregex_iterator(); ++it)
            pages.push_back(std::stoi((*it)[1]));
        EXPECT_TRUE(std::regex_search(body, m, std::regex("/Count (\\d+)")));
        EXPECT_EQ(std::stoul(m[1]), pages.size());
        return pages;
    }
    ADD_FAILURE() << "no page tree";
    return {};
}

struct Glyph {
    char16_t c;
    double x, y;
    double size;
    bool upward;  // text turned a quarter turn, reading upwards
};

// The embedded font's two-byte glyph codes: the character each stands for,
// from its ToUnicode map, and its width in thousandths of the size, from /W.
struct EmbeddedCodes {
    std::map<unsigned, char16_t> unicode;
    std::map<unsigned, double> widths;
};

inline EmbeddedCodes ReadEmbeddedCodes(const PdfFile& pdf) {
    EmbeddedCodes codes;
    for (const auto& [n, body] : pdf.objects) {
        if (body.find("/Subtype /Type0") == std::string::npos ||
            body.find("/Encoding /Identity-H") == std::string::npos)
            continue;
        const std::string cmap = StreamData(pdf.objects.at(Reference(body, "ToUnicode")));
        std::regex pair("<([0-9A-F]{4})> <([0-9A-F]{4})>\n");
        for (auto it = std::sregex_iterator(cmap.begin(), cmap.end(), pair);
             it != std::sregex_iterator(); ++it)
            codes.unicode[std::stoul((*it)[1], nullptr, 16)] =
                static_cast<char16_t>(std::stoul((*it)[2], nullptr, 16));
        std::smatch m;
        const std::string& cid =
            pdf.objects.at(std::stoi(body.substr(body.find("/DescendantFonts [") + 18)));
        EXPECT_TRUE(std::regex_search(cid, m, std::regex("/W \\[(.*)\\]")));
        const std::string w = m[1];
        std::regex entry("(\\d+) \\[(\\d+)\\]");
        for (auto it = std::sregex_iterator(w.begin(), w.end(), entry);
             it != std::sregex_iterator(); ++it)
            codes.widths[std::stoul((*it)[1])] = std::stod((*it)[2]) / 1000;
    }
    return codes;
}

// The characters a content stream shows. F1 is one-byte text (Courier, 600
// units wide), F2 two-byte UTF-16 text 1000 units wide, F3 the embedded font's
// two-byte glyph codes; a number in a TJ array moves the next character back
// by number/1000 of the size.
inline std::vector<Glyph> ShownGlyphs(const std::string& content,
                                      const EmbeddedCodes& embedded = {}) {
    std::vector<Glyph> glyphs;
    std::vector<std::string> operands;
    std::string font;
    double size = 0, scaling = 1;
    double tm[6] = {1, 0, 0, 1, 0, 0};
    double tx = 0;
    auto show = [&](const std::string& hex) {
        const size_t unit = font == "/F1" ? 2 : 4;
        for (size_t i = 0; i + unit <= hex.size(); i += unit) {
            const unsigned code = std::stoul(hex.substr(i, unit), nullptr, 16);
            char16_t c = static_cast<char16_t>(code);
            double width = font == "/F1" ? 0.6 : 1.0;
            if (font == "/F3") {
                EXPECT_EQ(embedded.unicode.count(code), 1u) << "glyph " << code << " unmapped";
                EXPECT_EQ(embedded.widths.count(code), 1u) << "glyph " << code << " no width";
                c = embedded.unicode.count(code) ? embedded.unicode.at(code) : u'?';
                width = embedded.widths.count(code) ? embedded.widths.at(code) : 1.0;
            }
            glyphs.push_back({c, tm[4] + tx * tm[0], tm[5] + tx * tm[1], size, tm[1] > 0});
            tx += width * size * scaling;
        }
    };
    size_t i = 0;
    while (i < content.size()) {
        const char ch = content[i];
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
        } else if (ch == '[' || ch == '<') {
            const char close = ch == '[' ? ']' : '>';
            const size_t end = content.find(close, i);
            operands.push_back(content.substr(i, end - i + 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < content.size() && !std::isspace(static_cast<unsigned char>(content[end])))
                ++end;
            const std::string token = content.substr(i, end - i);
            i = end;
            if (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' ||
                token[0] == '.' || token[0] == '/') {
                operands.push_back(token);
                continue;
            }
            if (token == "Tf") {
                font = operands.at(0);
                size = std::stod(operands.at(1));
            } else if (token == "Tz") {
                scaling = std::stod(operands.at(0)) / 100;
            } else if (token == "Tm") {
                for (int k = 0; k < 6; ++k) tm[k] = std::stod(operands.at(k));
                tx = 0;
            } else if (token == "Tj") {
                show(operands.at(0).substr(1, operands.at(0).size() - 2));
            } else if (token == "TJ") {
                const std::string array = operands.at(0);
                std::regex part("<([0-9A-F]*)>|(-?[0-9.]+)");
                for (auto it = std::sregex_iterator(array.begin(), array.end(), part);
                     it != std::sregex_iterator(); ++it) {
                    if ((*it)[1].matched)
                        show((*it)[1]);
                    else
                        tx -= std::stod((*it)[2]) / 1000 * size * scaling;
                }
            }
            operands.clear();
        }
    }
    return glyphs;
}

// The glyphs as lines of text: horizontal lines top to bottom, each left to
// right, then upward lines left to right, each bottom to top.
struct TextLine {
    std::u16string text;
    std::vector<Glyph> glyphs;
};

inline std::vector<TextLine> TextLines(std::vector<Glyph> glyphs) {
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
        if (a.upward != b.upward) return b.upward;
        if (a.upward) return a.x != b.x ? a.x < b.x : a.y < b.y;
        return a.y != b.y ? a.y > b.y : a.x < b.x;
    });
    std::vector<TextLine> lines;
    for (const Glyph& g : glyphs) {
        const Glyph* first = lines.empty() ? nullptr : &lines.back().glyphs.front();
        if (!first || first->upward != g.upward ||
            std::abs(g.upward ? first->x - g.x : first->y - g.y) > 0.01)
            lines.emplace_back();
        lines.back().text += g.c;
        lines.back().glyphs.push_back(g);
    }
    return lines;
}

inline std::u16string U16(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
        char32_t c = n == 1 ? b : b & (n == 2 ? 0x1F : 0x0F);
        for (int k = 1; k < n; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
        out += static_cast<char16_t>(c);
        i += n;
    }
    return out;
}

}  // namespace cwr::pdftest
