/*
 * Tests ChartGrid as a 1-based grid of text cells with row and column labels, written through a
 * cursor: SetRow and SetColumn pick the cell, and SetData or a label setter writes there. The
 * tests cover resizing, writes outside the grid, the untouched state and the CSV layout.
 */
#include "charts/chart_grid.h"

#include <gtest/gtest.h>

namespace cwr {
namespace {

// Each cell holds "r.c", so a test can tell which cell a value came from.
ChartGrid Filled(int rows, int columns) {
    ChartGrid grid;
    grid.SetRowCount(rows);
    grid.SetColumnCount(columns);
    for (int r = 1; r <= rows; ++r) {
        grid.SetRow(r);
        grid.SetRowLabel("r" + std::to_string(r));
        for (int c = 1; c <= columns; ++c) {
            grid.SetColumn(c);
            grid.SetColumnLabel("c" + std::to_string(c));
            grid.SetData(std::to_string(r) + "." + std::to_string(c));
        }
    }
    return grid;
}

TEST(ChartGrid, ShrinkingDropsCellsAndGrowingBringsThemBackEmpty) {
    ChartGrid grid = Filled(4, 4);
    grid.SetRowCount(2);
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.Data(2, 3), "2.3");
    EXPECT_EQ(grid.Data(3, 1), "");
    EXPECT_EQ(grid.Data(1, 4), "");
    grid.SetRowCount(4);
    grid.SetColumnCount(4);
    EXPECT_EQ(grid.Data(1, 1), "1.1");
    EXPECT_EQ(grid.Data(2, 3), "2.3");
    EXPECT_EQ(grid.Data(3, 1), "");  // dropped cells do not come back
    EXPECT_EQ(grid.Data(1, 4), "");
    EXPECT_EQ(grid.RowLabel(2), "r2");
    EXPECT_EQ(grid.RowLabel(3), "");
    EXPECT_EQ(grid.ColumnLabel(4), "");
}

TEST(ChartGrid, WidensEarlierSeriesStayWhenColumnsAreAdded) {
    ChartGrid grid = Filled(3, 2);
    grid.SetRowCount(5);
    grid.SetColumnCount(4);
    grid.SetRow(5);
    grid.SetColumn(4);
    grid.SetData("x");
    EXPECT_EQ(grid.Data(3, 2), "3.2");
    EXPECT_EQ(grid.Data(5, 4), "x");
    EXPECT_EQ(grid.Data(4, 2), "");
}

TEST(ChartGrid, WritesOutsideTheGridAreIgnored) {
    ChartGrid grid = Filled(2, 2);
    // Row or column 0, a negative index, or one past the count lies outside the 2 × 2 grid: the
    // write is dropped and reading there gives empty text.
    for (auto [row, column] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 3}, {-1, -1}}) {
        grid.SetRow(row);
        grid.SetColumn(column);
        grid.SetData("bad");
        EXPECT_EQ(grid.Data(row, column), "");
    }
    grid.SetRow(3);
    grid.SetColumn(0);
    grid.SetRowLabel("bad");
    grid.SetColumnLabel("bad");
    // The CSV has an empty corner cell, then the column labels, then one line per row led by its
    // label, each line ending in CRLF; the label writes outside the grid changed nothing.
    EXPECT_EQ(ChartGridCsv(grid), ",c1,c2\r\nr1,1.1,1.2\r\nr2,2.1,2.2\r\n");
}

TEST(ChartGrid, NewGridIsEmptyAndUntouchedUntilWritten) {
    ChartGrid grid;
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 0);
    // An empty grid still writes its header line, so the CSV is a single CRLF.
    EXPECT_EQ(ChartGridCsv(grid), "\r\n");
    EXPECT_FALSE(grid.Touched());
    grid.SetRowCount(5);
    EXPECT_TRUE(grid.Touched());
}

TEST(ChartGrid, CsvLeavesEmptyCellsEmpty) {
    ChartGrid grid;
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetRow(2);
    grid.SetColumn(2);
    grid.SetData("7");
    EXPECT_EQ(ChartGridCsv(grid), ",,\r\n,,\r\n,,7\r\n");
    EXPECT_EQ(ChartGridCsv(ChartGrid()), "\r\n");
}

}  // namespace
}  // namespace cwr
