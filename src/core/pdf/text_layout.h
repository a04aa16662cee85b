#pragma once
// Setting the report lines on pages: one font size for the whole report that
// fits its widest line (at least 100 columns) across the text width, lines
// still too wide broken into pieces, and the rows split into pages.
#include <string>
#include <vector>

namespace cwr::pdf {

constexpr int kMinimumColumns = 100;
constexpr double kLargestTextSize = 10;
constexpr double kSmallestTextSize = 5;

struct TextFit {
    double size;  // points
    int columns;  // columns that fit across the width at that size
};

// The size at which the widest line, trailing blanks aside, fits into width
// points, never below kMinimumColumns columns, kept between the smallest and
// the largest size.
TextFit FitText(const std::vector<std::u16string>& lines, double width);

// Lines without their trailing blanks; a line wider than columns is broken into
// pieces of at most columns (a wide character is never split).
std::vector<std::u16string> WrapLines(const std::vector<std::u16string>& lines, int columns);

// Rows split into pages: firstRows on the first page, pageRows on each other
// (both at least one). There is always a first page, empty for no rows.
std::vector<std::vector<std::u16string>> Paginate(const std::vector<std::u16string>& rows,
                                                  int firstRows, int pageRows);

}  // namespace cwr::pdf
