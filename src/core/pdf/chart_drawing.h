#pragma once
// A chart grid drawn as vector graphics: frame, axes with round tick values,
// one line per series (column pair 2k-1, 2k) in its own colour, a legend of
// the series labels, and the chart's titles.
#include <string>
#include <vector>

#include "charts/chart_grid.h"
#include "pdf/chart_titles.h"
#include "pdf/page_canvas.h"

namespace cwr::pdf {

struct Box {
    double x, y, w, h;  // lower left corner and size, points
};

struct ChartSeries {
    std::string label;
    std::vector<Point> values;  // (x, y) data values, rows whose cells are both numbers
};

// The series of the grid, in column-pair order; the label is the X column's,
// else the Y column's.
std::vector<ChartSeries> SeriesOfGrid(const ChartGrid& grid);

// The colour of series k (0-based): ten of a palette, then colours made
// apart from them; the screen's charts use the same ones.
Rgb SeriesColor(size_t k);

void DrawChart(PageCanvas& canvas, const ChartGrid& grid, const ChartTitleTexts& titles, Box box);

}  // namespace cwr::pdf
