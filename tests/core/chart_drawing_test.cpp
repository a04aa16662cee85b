// Line charts in the printed report: a series with a style of its own (a limit
// line) is stroked dashed in its colour, in the chart and in the legend, and
// has no point marks; the others keep the palette.
#include "pdf/chart_drawing.h"

#include <gtest/gtest.h>

#include <regex>

#include "pdf/pdf_objects.h"

namespace cwr::pdf {
namespace {

std::string Stroke(Rgb c) {
    return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " RG\n";
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(LineChart, AStyledSeriesIsDashedInItsColourWithoutMarks) {
    ChartGrid grid;
    grid.SetRowCount(3);
    grid.SetColumnCount(4);
    const char* labels[] = {"", "夏季组合最大", "夏季组合最大", "拉应力限值", "拉应力限值"};
    const char* cells[3][4] = {{"0", "10", "0", "92"}, {"16", "40", ""}, {"32", "20", "32", "92"}};
    for (int c = 1; c <= 4; ++c) {
        grid.SetColumn(c);
        grid.SetColumnLabel(labels[c]);
        for (int r = 1; r <= 3; ++r) {
            grid.SetRow(r);
            const char* cell = cells[r - 1][c - 1];
            grid.SetData(cell ? cell : "");
        }
    }
    const Rgb dark{0.4, 0, 0};
    PageCanvas page;
    DrawChart(page, grid, {"钢轨附加应力包络", "x (m)", "应力 (MPa)"}, {50, 50, 500, 300},
              {std::nullopt, LineStyle{dark, true}});
    const std::string& content = page.Content();
    // Chart line and legend stroke of the limit: dashed, then solid again.
    EXPECT_EQ(Count(content, Stroke(dark) + "[4 3] 0 d\n"), 2u) << content;
    EXPECT_EQ(Count(content, "[4 3] 0 d\n"), Count(content, "[] 0 d\n"));
    EXPECT_EQ(Count(content, "[4 3] 0 d\n"), 2u);
    // The envelope keeps its palette colour and its three point marks; the limit has none.
    const Rgb first = SeriesColor(0);
    const std::string fill = Num(first.r) + " " + Num(first.g) + " " + Num(first.b) + " rg\n";
    EXPECT_EQ(Count(content, fill), 3u);
    EXPECT_EQ(Count(content, Num(dark.r) + " 0 0 rg\n"), 0u);
    EXPECT_EQ(Count(content, Stroke(SeriesColor(1))), 0u) << "the limit is not in the palette";
}

}  // namespace
}  // namespace cwr::pdf
