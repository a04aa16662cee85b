/*
 * Fills the two comparison charts from a run's case summary, one row per case. It also gives each
 * study's key name and the scale of the second value.
 */
#include "charts/comparison_charts.h"

#include "report/number_format.h"

namespace cwr {
namespace {

void FillRow(ChartGrid& chart, int count, int row, double key, double value) {
    chart.plotOption = false;
    // The size is set again on every row, so each row's writes fall inside the grid. Repeating the
    // same size keeps the earlier rows.
    chart.SetRowCount(count);
    chart.SetColumnCount(2);
    chart.SetRow(row);
    chart.SetColumn(1);
    chart.SetData(FormatCell(key));
    chart.SetColumn(2);
    // The row label depends only on the current row; column 2 being current does not affect it.
    chart.SetRowLabel(FormatCell(key));
    chart.SetData(FormatCell(value));
}

}  // namespace

void FillComparisonCharts(ChartGrid& railChart, ChartGrid& pierChart, const CaseSummary& cases,
                          int count, StudyKind study) {
    // E.g. a flexural displacement of 0.0000035 cm is plotted as 3.5.
    const double scale = SecondValueScale(study);
    // The summary lists are read from index 1, so each needs at least count + 1 elements.
    for (int i = 1; i <= count; ++i) FillRow(railChart, count, i, cases.key[i], cases.railForce[i]);
    for (int i = 1; i <= count; ++i)
        FillRow(pierChart, count, i, cases.key[i], cases.secondValue[i] * scale);
}

double SecondValueScale(StudyKind study) {
    return study == StudyKind::Flexural ? 1000000 : 1;
}

std::string ComparisonKeyName(StudyKind study) {
    switch (study) {
        case StudyKind::SpanCount:
            return "跨数";
        case StudyKind::SpanLength:
            return "跨度";
        case StudyKind::Flexural:
            return "作用跨长";
        default:
            return {};
    }
}

}  // namespace cwr
