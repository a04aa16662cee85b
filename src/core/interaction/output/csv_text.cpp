/*
 * The apostrophe is added before quoting, so it ends up inside the quotes: =a,b becomes "'=a,b".
 */
#include "interaction/output/csv_text.h"

namespace cwr::interaction {

std::string CsvText(const std::string& text) {
    std::string cell = text;
    if (!cell.empty() && std::string("=+-@\t\r").find(cell.front()) != std::string::npos)
        cell.insert(0, "'");
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace cwr::interaction
