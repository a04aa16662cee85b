#pragma once
// The page every printed document of the program uses: A4 portrait in points,
// and the margins of its text and charts.
namespace cwr::pdf {

constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;
constexpr double kMarginX = 42;
constexpr double kMarginTop = 48;
constexpr double kMarginBottom = 56;
constexpr double kLineSpacing = 1.35;  // leading as a multiple of the text size
constexpr double kChartGap = 20;
constexpr double kTextWidth = kPageWidth - 2 * kMarginX;
constexpr double kFooterBaseline = 30;

}  // namespace cwr::pdf
