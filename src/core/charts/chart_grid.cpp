/*
 * Stores ChartGrid cells in rows of texts addressed from 1, with sizes clamped at zero. Every
 * setter marks the grid touched. Writes outside the bounds do nothing, and reads outside them
 * return one shared empty string. ChartGridCsv walks the grid in row order.
 */
#include "charts/chart_grid.h"

namespace cwr {
namespace {
// The shared empty text that out-of-range reads return by reference.
const std::string kEmpty;
}

void ChartGrid::SetRowCount(int rows) {
    touched_ = true;
    rows_ = rows < 0 ? 0 : rows;
    // New rows take the current column count, and SetColumnCount resizes every row, so either
    // order of the two calls gives a full grid.
    cells_.resize(rows_, std::vector<std::string>(columns_));
    rowLabels_.resize(rows_);
}

void ChartGrid::SetColumnCount(int columns) {
    touched_ = true;
    columns_ = columns < 0 ? 0 : columns;
    for (auto& row : cells_) row.resize(columns_);
    columnLabels_.resize(columns_);
}

void ChartGrid::SetData(const std::string& text) {
    touched_ = true;
    // The cell is the one chosen by SetRow and SetColumn, so those must come first.
    if (InRow(row_) && InColumn(column_)) cells_[row_ - 1][column_ - 1] = text;
}

void ChartGrid::SetRowLabel(const std::string& text) {
    touched_ = true;
    if (InRow(row_)) rowLabels_[row_ - 1] = text;
}

void ChartGrid::SetColumnLabel(const std::string& text) {
    touched_ = true;
    if (InColumn(column_)) columnLabels_[column_ - 1] = text;
}

const std::string& ChartGrid::Data(int row, int column) const {
    return InRow(row) && InColumn(column) ? cells_[row - 1][column - 1] : kEmpty;
}

const std::string& ChartGrid::RowLabel(int row) const {
    return InRow(row) ? rowLabels_[row - 1] : kEmpty;
}

const std::string& ChartGrid::ColumnLabel(int column) const {
    return InColumn(column) ? columnLabels_[column - 1] : kEmpty;
}

std::string ChartGridCsv(const ChartGrid& grid) {
    std::string csv;
    // Each column label is preceded by a comma, leaving the corner cell above the row labels
    // empty.
    for (int c = 1; c <= grid.ColumnCount(); ++c) csv += "," + grid.ColumnLabel(c);
    csv += "\r\n";
    for (int r = 1; r <= grid.RowCount(); ++r) {
        csv += grid.RowLabel(r);
        for (int c = 1; c <= grid.ColumnCount(); ++c) csv += "," + grid.Data(r, c);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace cwr
