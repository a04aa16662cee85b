/*
 * Collects PDF object bodies numbered from 1 in the order they are reserved or added, then writes
 * the file: the header, each object, a cross-reference table of byte offsets, and the trailer.
 * Reserve with a later Set lets an object be referred to before its body exists.
 */
#include "pdf/pdf_objects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace cwr::pdf {

int PdfObjects::Reserve() {
    bodies_.emplace_back();
    return static_cast<int>(bodies_.size());
}

void PdfObjects::Set(int id, std::string body) {
    // An id outside 1..n is ignored without notice.
    if (id >= 1 && id <= static_cast<int>(bodies_.size())) bodies_[id - 1] = std::move(body);
}

int PdfObjects::Add(std::string body) {
    bodies_.push_back(std::move(body));
    return static_cast<int>(bodies_.size());
}

int PdfObjects::AddStream(const std::string& entries, const std::string& data) {
    // /Length counts the data bytes only, not the newline before endstream.
    std::string body = "<< " + entries + (entries.empty() ? "" : " ") + "/Length " +
                       std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
    return Add(std::move(body));
}

std::string PdfObjects::Finish(int catalogId, int infoId) const {
    // The comment with bytes above 127 marks the file as binary for transfer programs.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    offsets.reserve(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // Each offset is taken at the start of the object's "n 0 obj" line, where the xref entry
        // must point.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n";
        out += bodies_[i].empty() ? std::string("null") : bodies_[i];
        out += "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(bodies_.size() + 1) + "\n";
    out += "0000000000 65535 f \n";  // each entry is exactly 20 bytes
    char entry[32];
    for (size_t offset : offsets) {
        // The offset is padded to ten digits; with the fields and the two-byte line end, each
        // entry is 20 bytes.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(bodies_.size() + 1) + " /Root " +
           std::to_string(catalogId) + " 0 R /Info " + std::to_string(infoId) + " 0 R >>\n";
    // startxref gives the byte offset of the xref keyword.
    out += "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string Num(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    value = std::clamp(value, -1e6, 1e6);
    char buffer[32];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        // Trailing zeros are trimmed, so 1.50 becomes "1.5" and 2.00 becomes "2"; -0.001 gives
        // "-0.00", then "-0", which the next step turns into "0".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

std::string InfoText(const std::u16string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    for (char16_t unit : text) {
        // Each UTF-16 unit is written as four hex digits, most significant first, so a surrogate
        // pair passes as two units.
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    }
    return out + ">";
}

}  // namespace cwr::pdf
