#pragma once
// The columns of the interaction report's tables: each text padded to its
// display width, so that columns line up after Chinese names (CJK counts 2).
#include <string>
#include <utility>
#include <vector>

#include "report/display_width.h"
#include "report/number_format.h"

namespace cwr::interaction {

inline std::string ReportFields(const std::vector<std::pair<std::string, int>>& fields) {
    std::string line;
    for (const auto& [text, width] : fields) line += PadToDisplayWidth(text, width);
    return line;
}

// A value in the report's fixed form, after the blank that opens a column.
inline std::string Cell(double v) {
    return " " + FormatFixed(v);
}

}  // namespace cwr::interaction
