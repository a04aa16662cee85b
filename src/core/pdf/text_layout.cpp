/*
 * Lays report lines out for pages. FitText picks one size and the column count it allows,
 * WrapLines breaks lines to a column count, and Paginate groups the resulting rows into pages of
 * given capacities.
 */
#include "pdf/text_layout.h"

#include <algorithm>
#include <cmath>

#include "pdf/text_columns.h"

namespace cwr::pdf {

// Example with width 500: a widest line of 100 columns gives size 10 and 100 columns. A widest
// line of 160 gives size 6.25 and 160 columns. A widest line of 250 would need 4, is clamped to 5,
// and gives 200 columns, so its lines are wrapped.
TextFit FitText(const std::vector<std::u16string>& lines, double width) {
    int widest = kMinimumColumns;
    for (const auto& line : lines) widest = std::max(widest, TextColumns(TrimRight(line)));
    // Whole hundredths, as the page content writes the size.
    const double size = std::clamp(std::floor(100 * width / (0.5 * widest)) / 100,
                                   kSmallestTextSize, kLargestTextSize);
    // A hair below the exact quotient, so that a line of exactly that width is kept whole.
    const int columns = static_cast<int>(std::floor(width / (0.5 * size) + 1e-9));
    return {size, std::max(columns, 1)};
}

std::vector<std::u16string> WrapLines(const std::vector<std::u16string>& lines, int columns) {
    // With fewer than 2 columns, a wide character would never fit and every one would push an
    // empty row.
    columns = std::max(columns, 2);
    std::vector<std::u16string> rows;
    for (const auto& line : lines) {
        std::u16string row;
        int used = 0;
        for (char16_t c : TrimRight(line)) {
            const int width = Columns(c);
            if (used + width > columns) {
                // Blanks before the break are trimmed. A blank line still yields one empty row.
                rows.push_back(TrimRight(row));
                row.clear();
                used = 0;
            }
            row += c;
            used += width;
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<std::u16string>> Paginate(const std::vector<std::u16string>& rows,
                                                  int firstRows, int pageRows) {
    firstRows = std::max(firstRows, 1);
    pageRows = std::max(pageRows, 1);
    std::vector<std::vector<std::u16string>> pages(1);
    for (const auto& row : rows) {
        // The first page uses firstRows and every later page uses pageRows.
        const int capacity = pages.size() == 1 ? firstRows : pageRows;
        if (static_cast<int>(pages.back().size()) >= capacity) pages.emplace_back();
        pages.back().push_back(row);
    }
    return pages;
}

}  // namespace cwr::pdf
