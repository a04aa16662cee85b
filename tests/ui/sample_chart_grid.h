#pragma once
// A small chart grid for the chart-view tests: two named series of three points.
#include "charts/chart_grid.h"

namespace cwr::uitest {

// Series `first` rises 10, 20, 30 and series `second` falls 30, 20, 10 over 0..200.
inline ChartGrid SampleGrid(const char* first = "3", const char* second = "5") {
    ChartGrid grid;
    grid.SetRowCount(3);
    grid.SetColumnCount(4);
    const char* cells[3][4] = {
        {"0", "10", "0", "30"}, {"100", "20", "100", "20"}, {"200", "30", "200", "10"}};
    for (int r = 1; r <= 3; ++r) {
        grid.SetRow(r);
        for (int c = 1; c <= 4; ++c) {
            grid.SetColumn(c);
            grid.SetData(cells[r - 1][c - 1]);
            grid.SetColumnLabel(c <= 2 ? first : second);
        }
    }
    return grid;
}

}  // namespace cwr::uitest
