#pragma once
// A chart grid drawn as vector graphics: frame, axes with round tick values,
// one line per series (column pair 2k-1, 2k) in its own colour, a legend of
// the series labels, and the chart's titles.
#include <optional>
#include <string>
#include <vector>

#include "charts/axis_ticks.h"
#include "charts/chart_grid.h"
#include "pdf/chart_titles.h"
#include "pdf/page_canvas.h"

namespace cwr::pdf {

struct Box {
    double x, y, w, h;  // lower left corner and size, points
};

// How a series is drawn when not in its palette colour: a limit line, dark and
// dashed, without point marks.
struct LineStyle {
    Rgb color;
    bool dashed = false;
};
// Per series, in column-pair order; a series without one takes SeriesColor(k).
using SeriesStyles = std::vector<std::optional<LineStyle>>;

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

void DrawChart(PageCanvas& canvas, const ChartGrid& grid, const ChartTitleTexts& titles, Box box,
               const SeriesStyles& styles = {});

// The parts of a chart, which the bar chart shares. The plot area inside the
// chart's box, with room for a legend at its right or not:
Box PlotArea(Box box, bool legend);
// the box's frame and the chart's title;
void DrawFrameAndTitle(PageCanvas& canvas, const ChartTitleTexts& titles, Box box);
// the value axis at the left of the plot area: grid lines, tick marks, labels;
void DrawValueAxis(PageCanvas& canvas, const AxisTicks& y, Box area);
// the plot area's frame and the two axis titles;
void DrawAxisTitles(PageCanvas& canvas, const ChartTitleTexts& titles, Box box, Box area);
// the legend right of the plot area: label k after a stroke of series k's style.
void DrawLegend(PageCanvas& canvas, const std::vector<std::string>& labels, Box area,
                const SeriesStyles& styles = {});

}  // namespace cwr::pdf
