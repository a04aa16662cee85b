/*
 * Draws a grouped bar chart in a box, reusing the frame, value axis, axis titles and legend of
 * chart_drawing. The value axis spans every finite value together with zero. Each category gets an
 * equal slot whose middle 80% is shared by one bar per set. DrawValueAxis runs before the bars, so
 * the bars paint over its grid lines. The bars are clipped to the plot area, and the category
 * names are thinned until they fit.
 */
#include "pdf/bar_chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cwr::pdf {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr double kNameSize = 7;
constexpr double kGroupShare = 0.8;  // of a category's width, the rest parts the groups

AxisTicks ValueAxis(const BarChart& chart) {
    // Starting both bounds at 0 keeps zero on the axis, so if every value is negative the top of
    // the axis is 0.
    double low = 0, high = 0;  // the bars stand on zero
    for (const BarSet& set : chart.sets)
        for (double v : set.values)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    return AxisOver(low, high);
}

// Every how many categories one is named: names set side by side keep apart.
size_t NameEvery(const std::vector<std::string>& names, double slot) {
    size_t longest = 1;
    for (const auto& name : names) longest = std::max(longest, name.size());
    // Each character is counted as 0.6 of the name size, 4.2 points, with 4 points of gap. A
    // 10-character name needs 46 points, so with 20-point slots every 3rd category is named.
    const double width = 0.6 * kNameSize * static_cast<double>(longest) + 4;
    size_t every = 1;
    while (every < names.size() && slot * static_cast<double>(every) < width) ++every;
    return every;
}

}  // namespace

void DrawBarChart(PageCanvas& canvas, const BarChart& chart, const ChartTitleTexts& titles,
                  Box box) {
    const Box a = PlotArea(box, !chart.sets.empty());
    const AxisTicks y = ValueAxis(chart);
    DrawFrameAndTitle(canvas, titles, box);
    DrawValueAxis(canvas, y, a);
    const auto at = [&](double v) { return a.y + (v - y.low) / (y.high - y.low) * a.h; };
    // With no categories there is still one slot, so slot and bar never divide by zero.
    const size_t count = std::max<size_t>(chart.categories.size(), 1);
    const double slot = a.w / static_cast<double>(count);
    const double bar =
        slot * kGroupShare / static_cast<double>(std::max<size_t>(chart.sets.size(), 1));
    canvas.BeginClip(a.x, a.y, a.w, a.h);
    for (size_t k = 0; k < chart.sets.size(); ++k)
        for (size_t c = 0; c < chart.sets[k].values.size() && c < count; ++c) {
            const double v = chart.sets[k].values[c];
            if (!std::isfinite(v)) continue;
            // The group starts 10% into its slot. With a slot of 50 and 2 sets, each bar is 20
            // wide, and set 1 of category 0 starts at a.x + 5 + 20.
            const double x = a.x + slot * (static_cast<double>(c) + (1 - kGroupShare) / 2) +
                             bar * static_cast<double>(k);
            // Each bar spans from the zero line to its value, so a negative value hangs below
            // zero.
            const double top = std::max(at(v), at(0)), bottom = std::min(at(v), at(0));
            canvas.FilledRectangle(x, bottom, bar, top - bottom, SeriesColor(k));
        }
    canvas.EndClip();
    // The zero line is drawn after the clip ends, over the bars.
    canvas.Line({a.x, at(0)}, {a.x + a.w, at(0)}, 0.6, kBlack);
    const size_t every = NameEvery(chart.categories, slot);
    for (size_t c = 0; c < chart.categories.size(); c += every) {
        const double cx = a.x + slot * (static_cast<double>(c) + 0.5);
        canvas.Line({cx, a.y}, {cx, a.y - 3}, 0.6, kBlack);
        canvas.Text(cx, a.y - 11, kNameSize, chart.categories[c], Align::Center);
    }
    DrawAxisTitles(canvas, titles, box, a);
    std::vector<std::string> labels;
    for (const BarSet& set : chart.sets) labels.push_back(set.label);
    // The legend appears only when there are sets, which matches the legend room PlotArea reserved
    // above.
    if (!labels.empty()) DrawLegend(canvas, labels, a);
}

}  // namespace cwr::pdf
