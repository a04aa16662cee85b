#pragma once
// The data grid behind one X-Y line chart: rows and columns of cell texts,
// one label per row and per column, and a current cell that the filling code
// moves before it writes. Column pair (2k-1, 2k) is series k: X then Y.
// Rows and columns are numbered from 1.
#include <string>
#include <vector>

namespace cwr {

// A series of this many points or fewer shows a mark at each point, on screen,
// in the exported pictures and in the printable report: a lone point is no line.
inline constexpr int kMarkedPointLimit = 12;

class ChartGrid {
  public:
    ChartGrid() = default;

    // Resizing keeps the cells and labels inside the new bounds and drops the rest.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    int RowCount() const { return rows_; }
    int ColumnCount() const { return columns_; }

    // The current cell; writes through the setters below go to it. A current
    // row or column outside the grid makes those writes do nothing.
    void SetRow(int row) {
        row_ = row;
        touched_ = true;
    }
    void SetColumn(int column) {
        column_ = column;
        touched_ = true;
    }
    int Row() const { return row_; }
    int Column() const { return column_; }

    void SetData(const std::string& text);         // cell (row, column)
    void SetRowLabel(const std::string& text);     // label of the current row
    void SetColumnLabel(const std::string& text);  // label of the current column

    // Read back; empty text outside the grid or where nothing was written.
    const std::string& Data(int row, int column) const;
    const std::string& RowLabel(int row) const;
    const std::string& ColumnLabel(int column) const;

    // False until something writes to the grid after it was made: a chart
    // the last run did not fill.
    bool Touched() const { return touched_; }

    // The one plot setting the filling code touches: set to false before each row.
    bool plotOption = true;

  private:
    bool InRow(int row) const { return row >= 1 && row <= rows_; }
    bool InColumn(int column) const { return column >= 1 && column <= columns_; }

    bool touched_ = false;
    int rows_ = 0;
    int columns_ = 0;
    int row_ = 1;
    int column_ = 1;
    std::vector<std::vector<std::string>> cells_;  // [row-1][column-1]
    std::vector<std::string> rowLabels_;
    std::vector<std::string> columnLabels_;
};

// The grid as CSV: first line "," and the column labels, then per row the row
// label and each cell's text; empty cells stay empty. Lines end in CR LF.
std::string ChartGridCsv(const ChartGrid& grid);

}  // namespace cwr
