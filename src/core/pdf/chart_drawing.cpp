/*
 * Draws line charts from a ChartGrid and supplies the shared pieces the bar chart also uses: plot
 * area, frame and title, value axis, axis titles, legend and series colours. DrawChart reads the
 * grid's column pairs into series and reserves legend room only when some series has a label. It
 * then scales both axes over all points and draws, in order, the frame, the axes with their grids,
 * the clipped lines with markers, and the legend. Lines and legend both take each series' style
 * through StyleOf, so they match.
 */
#include "pdf/chart_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "charts/axis_ticks.h"

namespace cwr::pdf {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGridGrey{0.85, 0.85, 0.85};
constexpr Rgb kFrameGrey{0.6, 0.6, 0.6};
constexpr double kTickSize = 7;
constexpr double kYLabelRoom = 47;  // points between the Y axis title and the tick marks
constexpr double kAxisTitleSize = 8;
constexpr double kTitleSize = 11;
constexpr double kLegendSize = 7.5;
constexpr double kLegendRow = 11;
constexpr double kLegendWidth = 92;

// A cell's number, read without the locale like the cells are written.
std::optional<double> CellNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale. It also rejects leading whitespace and a leading '+'.
    const auto result = std::from_chars(text.data(), end, value);
    // The check on ptr rejects trailing text such as "12 kN", and the isfinite check drops inf and
    // nan.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Plot {
    Box area;
    AxisTicks x;
    AxisTicks y;
    Point At(Point value) const {
        // Far outside the range only the direction matters; the clip cuts it off.
        const double u = std::clamp((value.x - x.low) / (x.high - x.low), -10.0, 11.0);
        const double v = std::clamp((value.y - y.low) / (y.high - y.low), -10.0, 11.0);
        return {area.x + u * area.w, area.y + v * area.h};
    }
};

Plot ScaledPlot(const std::vector<ChartSeries>& series, Box area) {
    // With no points at all, the bounds stay at +inf and -inf and are passed to AxisOver as they
    // are.
    double xLow = std::numeric_limits<double>::infinity();
    double xHigh = -xLow;
    double yLow = xLow;
    double yHigh = -xLow;
    for (const auto& s : series) {
        for (const Point& p : s.values) {
            xLow = std::min(xLow, p.x);
            xHigh = std::max(xHigh, p.x);
            yLow = std::min(yLow, p.y);
            yHigh = std::max(yHigh, p.y);
        }
    }
    return {area, AxisOver(xLow, xHigh), AxisOver(yLow, yHigh)};
}

void DrawAxes(PageCanvas& canvas, const Plot& plot, const ChartTitleTexts& titles, Box box) {
    const Box& a = plot.area;
    for (int i = 0; i <= plot.x.intervals; ++i) {
        const double value = TickValue(plot.x, i);
        // Ticks are spaced by index, not by value, which holds because the ticks divide the range
        // evenly.
        const double px = a.x + a.w * i / plot.x.intervals;
        // Only interior grid lines are drawn, since the two end lines lie on the plot frame.
        if (i > 0 && i < plot.x.intervals) canvas.Line({px, a.y}, {px, a.y + a.h}, 0.4, kGridGrey);
        canvas.Line({px, a.y}, {px, a.y - 3}, 0.6, kBlack);
        canvas.Text(px, a.y - 11, kTickSize, TickText(value, plot.x.decimals), Align::Center);
    }
    DrawValueAxis(canvas, plot.y, a);
    DrawAxisTitles(canvas, titles, box, a);
}

LineStyle StyleOf(const SeriesStyles& styles, size_t k) {
    // An unset or missing entry gives the k-th palette colour, solid.
    return k < styles.size() && styles[k] ? *styles[k] : LineStyle{SeriesColor(k), false};
}

void DrawSeries(PageCanvas& canvas, const Plot& plot, const std::vector<ChartSeries>& series,
                const SeriesStyles& styles) {
    const Box& a = plot.area;
    canvas.BeginClip(a.x, a.y, a.w, a.h);
    for (size_t k = 0; k < series.size(); ++k) {
        std::vector<Point> points;
        points.reserve(series[k].values.size());
        for (const Point& value : series[k].values) points.push_back(plot.At(value));
        const LineStyle style = StyleOf(styles, k);
        canvas.Polyline(points, style.dashed ? 1.3 : 1.1, style.color, style.dashed);
        // A dashed line is a limit across the chart, not measured points.
        if (!style.dashed && points.size() <= static_cast<size_t>(kMarkedPointLimit))
            for (const Point& p : points)
                canvas.FilledRectangle(p.x - 1.8, p.y - 1.8, 3.6, 3.6, style.color);
    }
    canvas.EndClip();
}

}  // namespace

void DrawValueAxis(PageCanvas& canvas, const AxisTicks& y, Box a) {
    // Long labels (pier forces run to hundreds of billions) are set smaller
    // so that they keep clear of the axis title; a digit is half the size wide.
    size_t longest = 1;
    for (int i = 0; i <= y.intervals; ++i)
        longest = std::max(longest, TickText(TickValue(y, i), y.decimals).size());
    // For example, a 12-character label gives 47 / 6 = 7.8, so the size stays 7. A 16-character
    // label gives 47 / 8 = 5.9, so it shrinks to 5.9.
    const double ySize = std::min(kTickSize, kYLabelRoom / (0.5 * static_cast<double>(longest)));
    for (int i = 0; i <= y.intervals; ++i) {
        const double value = TickValue(y, i);
        const double py = a.y + a.h * i / y.intervals;
        if (i > 0 && i < y.intervals) canvas.Line({a.x, py}, {a.x + a.w, py}, 0.4, kGridGrey);
        canvas.Line({a.x, py}, {a.x - 3, py}, 0.6, kBlack);
        // Lowering the baseline by a third of the size roughly centres the label on its tick.
        canvas.Text(a.x - 5, py - ySize / 3, ySize, TickText(value, y.decimals), Align::Right);
    }
}

void DrawAxisTitles(PageCanvas& canvas, const ChartTitleTexts& titles, Box box, Box a) {
    canvas.Rectangle(a.x, a.y, a.w, a.h, 0.8, kBlack);
    canvas.Text(a.x + a.w / 2, box.y + 8, kAxisTitleSize, titles.xTitle, Align::Center);
    canvas.UpwardText(box.x + 14, a.y + a.h / 2, kAxisTitleSize, titles.yTitle);
}

void DrawLegend(PageCanvas& canvas, const std::vector<std::string>& labels, Box area,
                const SeriesStyles& styles) {
    const double x = area.x + area.w + 10;
    // This is the number of rows that fit, at least one. With area.h 100 it is 9.
    const auto fits = static_cast<size_t>(std::max(1.0, std::floor(area.h / kLegendRow)));
    const bool cut = labels.size() > fits;
    // When the list is cut, the last row is given to a count of the labels left out. With 9 rows
    // and 12 labels, 8 are shown and the count row says 4.
    const size_t shown = cut ? fits - 1 : labels.size();
    double y = area.y + area.h - kLegendRow / 2;
    for (size_t k = 0; k < shown; ++k, y -= kLegendRow) {
        const LineStyle style = StyleOf(styles, k);
        canvas.Polyline({{x, y}, {x + 14, y}}, style.dashed ? 1.3 : 2, style.color, style.dashed);
        canvas.Text(x + 18, y - kLegendSize / 3, kLegendSize, labels[k]);
    }
    if (cut)
        canvas.Text(x, y - kLegendSize / 3, kLegendSize,
                    "... " + std::to_string(labels.size() - shown) + " 条未列出");
}

Box PlotArea(Box box, bool legend) {
    const double right = legend ? kLegendWidth : 14;
    // The plot area leaves 70 points on the left for tick labels and the Y title, 36 below, 26
    // above for the title, and on the right either the legend width or 14.
    return {box.x + 70, box.y + 36, box.w - 70 - right, box.h - 36 - 26};
}

void DrawFrameAndTitle(PageCanvas& canvas, const ChartTitleTexts& titles, Box box) {
    canvas.Rectangle(box.x, box.y, box.w, box.h, 0.5, kFrameGrey);
    canvas.Text(box.x + box.w / 2, box.y + box.h - 17, kTitleSize, titles.title, Align::Center);
}

std::vector<ChartSeries> SeriesOfGrid(const ChartGrid& grid) {
    std::vector<ChartSeries> series;
    // Grid columns count from 1, and pair p reads x from column 2p-1 and y from column 2p. With 5
    // columns, pairs 1 and 2 are read and column 5 is ignored.
    for (int pair = 1; 2 * pair <= grid.ColumnCount(); ++pair) {
        ChartSeries s;
        s.label = grid.ColumnLabel(2 * pair - 1);
        // When the x column has no label, the y column's label is used.
        if (s.label.empty()) s.label = grid.ColumnLabel(2 * pair);
        for (int row = 1; row <= grid.RowCount(); ++row) {
            const auto x = CellNumber(grid.Data(row, 2 * pair - 1));
            const auto y = CellNumber(grid.Data(row, 2 * pair));
            // A row is skipped if either of its cells is not a number, so a series can have fewer
            // points than the grid has rows.
            if (x && y) s.values.push_back({*x, *y});
        }
        // Columns the run left empty (a bearing layout not chosen) are no series.
        if (!s.values.empty() || !s.label.empty()) series.push_back(std::move(s));
    }
    return series;
}

Rgb SeriesColor(size_t k) {
    static const Rgb kPalette[] = {
        {0.12, 0.47, 0.71}, {0.84, 0.15, 0.16}, {0.17, 0.63, 0.17}, {1.00, 0.50, 0.05},
        {0.58, 0.40, 0.74}, {0.55, 0.34, 0.29}, {0.89, 0.47, 0.76}, {0.50, 0.50, 0.50},
        {0.74, 0.74, 0.13}, {0.09, 0.75, 0.81},
    };
    constexpr size_t kCount = sizeof kPalette / sizeof kPalette[0];
    if (k < kCount) return kPalette[k];
    // Beyond the palette: hues a golden angle apart, in alternating brightness,
    // so that no two series of a chart share a colour.
    const double hue = std::fmod(static_cast<double>(k - kCount) * 0.618033988749895 + 0.05, 1.0);
    // The brightness alternates per round of ten: k 10..19 gets 0.6 and k 20..29 gets 0.85.
    const double value = (k / kCount) % 2 == 0 ? 0.85 : 0.6;
    const double saturation = 0.75;
    // From here the code converts HSV to RGB by the hue's sixth. For k = 10, h6 is 0.3 in sector 0
    // with p = 0.15 and t = 0.285, giving {0.6, 0.285, 0.15}.
    const double h6 = hue * 6;
    const double f = h6 - std::floor(h6);
    const double p = value * (1 - saturation), q = value * (1 - saturation * f),
                 t = value * (1 - saturation * (1 - f));
    switch (static_cast<int>(h6) % 6) {
        case 0:
            return {value, t, p};
        case 1:
            return {q, value, p};
        case 2:
            return {p, value, t};
        case 3:
            return {p, q, value};
        case 4:
            return {t, p, value};
        default:
            return {value, p, q};
    }
}

void DrawChart(PageCanvas& canvas, const ChartGrid& grid, const ChartTitleTexts& titles, Box box,
               const SeriesStyles& styles) {
    const std::vector<ChartSeries> series = SeriesOfGrid(grid);
    const bool legend = std::any_of(series.begin(), series.end(),
                                    [](const ChartSeries& s) { return !s.label.empty(); });
    const Box area = PlotArea(box, legend);
    const Plot plot = ScaledPlot(series, area);
    DrawFrameAndTitle(canvas, titles, box);
    DrawAxes(canvas, plot, titles, box);
    DrawSeries(canvas, plot, series, styles);
    // If no series is labelled, no legend is drawn, matching the narrower margin PlotArea was
    // given.
    if (!legend) return;
    std::vector<std::string> labels;
    for (const auto& s : series) labels.push_back(s.label);
    DrawLegend(canvas, labels, area, styles);
}

}  // namespace cwr::pdf
