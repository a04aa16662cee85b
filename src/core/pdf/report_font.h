#pragma once
// The fonts of a document whose report font (see embedded_font.h) cannot be
// found: both supplied by the viewer (not embedded),
// printable ASCII in Courier, narrowed to exactly half the font size per
// character, and everything else in a CJK Song font addressed in UTF-16
// through the Adobe-GB1 character collection, a CJK character being exactly
// the font size wide. So every column is half the size wide and a line keeps
// the report's columns.
#include <string>

#include "pdf/pdf_objects.h"

namespace cwr::pdf {

// Resource names of the fonts in each page's font dictionary.
constexpr const char* kLatinFont = "F1";
constexpr const char* kCjkFont = "F2";

struct ReportFonts {
    int latin;  // object numbers
    int cjk;
};

// Adds the fonts and their objects.
ReportFonts AddReportFonts(PdfObjects& objects);

// The operators that show the text at the current point in the font size,
// switching fonts between runs of ASCII and other characters. Every column
// advances by half the size: characters the CJK font sets wider than their
// columns are pulled back.
std::string ShowText(const std::u16string& text, double size);

// Width of the text in points at the font size: half the size per column.
double TextWidth(const std::u16string& text, double size);

// Four upper-case hex digits.
std::string Hex4(unsigned value);

// A ToUnicode CMap of two-byte codes with the bfchar or bfrange blocks given.
std::string ToUnicodeCMap(const std::string& mappings);

}  // namespace cwr::pdf
