#pragma once
// A bar chart as vector graphics: per category (a support) one bar of each
// set side by side, in the sets' colours of the line charts, over a value axis
// of round ticks with its zero line, the categories named below (every one,
// or every 2nd, 3rd, ... as the width leaves room), a legend and the titles.
#include <string>
#include <vector>

#include "pdf/chart_drawing.h"

namespace cwr::pdf {

struct BarSet {
    std::string label;
    std::vector<double> values;  // one per category; a missing or non-finite one draws no bar
};

struct BarChart {
    std::vector<std::string> categories;
    std::vector<BarSet> sets;
};

void DrawBarChart(PageCanvas& canvas, const BarChart& chart, const ChartTitleTexts& titles,
                  Box box);

}  // namespace cwr::pdf
