// The printed support forces: bars per support in the screen's colours,
// standing on the zero line, never lines joining the supports.
#include "pdf/bar_chart_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "pdf/pdf_objects.h"

namespace cwr::pdf {
namespace {

struct Fill {
    std::string colour;
    double x, y, w, h;
};

std::vector<Fill> Fills(const std::string& content) {
    static const std::regex fill(
        "([-0-9.]+ [-0-9.]+ [-0-9.]+) rg\n([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) re f\n");
    std::vector<Fill> fills;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), fill);
         it != std::sregex_iterator(); ++it)
        fills.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         std::stod((*it)[5])});
    return fills;
}

std::string Rg(Rgb c) {
    return Num(c.r) + " " + Num(c.g) + " " + Num(c.b);
}

TEST(BarChart, OneBarPerSupportAndSetInTheSetsColours) {
    const BarChart chart{{"A0", "P1", "A2"},
                         {{"夏季组合最大", {400, 600, 0}},
                          {"夏季组合最小", {-300, std::nan(""), -100}},
                          {"冬季组合最大", {100, 200, 300}}}};
    PageCanvas page;
    DrawBarChart(page, chart, {"墩台水平力", "墩台", "力 (kN)"}, {50, 50, 500, 300});
    const std::string& content = page.Content();
    const auto fills = Fills(content);
    ASSERT_EQ(fills.size(), 8u) << "a bar per finite value";
    for (size_t i = 0; i < fills.size(); ++i)
        EXPECT_EQ(fills[i].colour, Rg(SeriesColor(i < 3 ? 0 : i < 5 ? 1 : 2))) << i;
    // Side by side within a support, supports left to right, all on one zero line.
    EXPECT_LT(fills[0].x, fills[3].x);
    EXPECT_LT(fills[3].x, fills[5].x);
    EXPECT_LT(fills[5].x + fills[5].w, fills[1].x);
    const double zero = fills[0].y;
    EXPECT_NEAR(fills[3].y + fills[3].h, zero, 1e-6) << "a negative bar hangs from zero";
    EXPECT_NEAR(fills[1].h / fills[0].h, 1.5, 1e-6) << "heights in proportion";
    // Only straight strokes (grid, ticks, zero line): no polyline joins the supports.
    EXPECT_FALSE(std::regex_search(content, std::regex(" l\n[-0-9. ]+ l\n")));
}

}  // namespace
}  // namespace cwr::pdf
