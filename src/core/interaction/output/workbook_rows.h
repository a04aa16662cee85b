#pragma once
// Row builders the workbook's sheets share.
#include <initializer_list>
#include <string>

#include "interaction/output/interaction_workbook.h"

namespace cwr::interaction::workbook {

inline WorkbookCell Header(std::string text) {
    WorkbookCell c = WorkbookCell::Text(std::move(text));
    c.header = true;
    return c;
}

inline WorkbookRow HeaderRow(std::initializer_list<const char*> names) {
    WorkbookRow row;
    for (const char* name : names) row.push_back(Header(name));
    return row;
}

// A title row: one header cell.
inline WorkbookRow Title(std::string text) {
    return {Header(std::move(text))};
}

// The sheet with the project's inputs: the numbers of the file with their
// units and keys, the decks, the supports, and the report's echo.
WorkbookSheet InputSheet(const Project& project, const InteractionResults& results);

}  // namespace cwr::interaction::workbook
