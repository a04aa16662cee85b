/*
 * Renders the interaction report as a PDF: the report lines become text pages under a centred
 * title on the first page and, only when the run converged, chart pages follow with two charts on
 * each. Charts turns the results of seasons 0 and 1 into chart grids: the rail stress envelopes
 * with the compression and tension limits drawn as flat lines, the supports' horizontal forces,
 * and the temperature case's rail displacement and slip. Grid lays out each series as a pair of
 * neighbouring x and y columns. The page-building lambda goes to RenderDocument together with the
 * title.
 */
#include "interaction/interaction_pdf.h"

#include <cmath>

#include "charts/chart_grid.h"
#include "pdf/chart_drawing.h"
#include "pdf/page_canvas.h"
#include "pdf/page_geometry.h"
#include "pdf/pdf_document.h"
#include "pdf/text_columns.h"
#include "pdf/text_layout.h"
#include "report/number_format.h"

namespace cwr::interaction {
namespace {

using namespace pdf;

const char* const kTitle = "桥上无缝线路纵向相互作用分析";

struct Series {
    std::string label;
    std::vector<double> x, y;
};

// A chart grid with one column pair per series.
ChartGrid Grid(const std::vector<Series>& series) {
    // Columns and rows are counted from 1 (cx = 2k + 1, row i + 1), so with three series the
    // second fills columns 3 and 4; both columns of a pair carry the series label, and a series
    // shorter than the longest leaves its lower rows unset.
    ChartGrid g;
    size_t rows = 0;
    for (const auto& s : series) rows = std::max(rows, s.x.size());
    g.SetRowCount(int(rows));
    g.SetColumnCount(int(2 * series.size()));
    for (size_t k = 0; k < series.size(); ++k) {
        const int cx = int(2 * k + 1);
        for (int c : {cx, cx + 1}) {
            g.SetColumn(c);
            g.SetColumnLabel(series[k].label);
        }
        for (size_t i = 0; i < series[k].x.size(); ++i) {
            g.SetRow(int(i + 1));
            g.SetColumn(cx);
            g.SetData(FormatCell(series[k].x[i]));
            g.SetColumn(cx + 1);
            g.SetData(FormatCell(series[k].y[i]));
        }
    }
    return g;
}

std::vector<double> Scaled(const std::vector<double>& v, double f) {
    std::vector<double> out;
    for (double x : v) out.push_back(x * f);
    return out;
}

std::vector<std::pair<ChartGrid, ChartTitleTexts>> Charts(const Project& p,
                                                          const InteractionResults& r) {
    // Multiplies a rail force by 1/(area·1e6), that is, force over area scaled down by a million;
    // with area 0.01 a force of 2e5 plots as 20.
    const double mpa = 1 / (p.rail.area * 1e6);
    const auto& su = r.seasons[0];
    const auto& wi = r.seasons[1];
    // The first and last seat positions, used as the two x values of each limit line; seatX must
    // not be empty here.
    const std::vector<double> ends{r.seatX.front(), r.seatX.back()};
    std::vector<std::pair<ChartGrid, ChartTitleTexts>> charts;
    charts.push_back(
        {Grid({{"夏季组合最大", r.seatX, Scaled(su.combined.max, mpa)},
               {"夏季组合最小", r.seatX, Scaled(su.combined.min, mpa)},
               {"冬季组合最大", r.seatX, Scaled(wi.combined.max, mpa)},
               {"冬季组合最小", r.seatX, Scaled(wi.combined.min, mpa)},
               {"压应力限值", ends, {-p.limits.compression / 1e6, -p.limits.compression / 1e6}},
               {"拉应力限值", ends, {p.limits.tension / 1e6, p.limits.tension / 1e6}}}),
         {"钢轨附加应力包络", "x (m)", "应力 (MPa)"}});
    // Support extremes are divided by 1000 to match the chart's kN axis, so a value of 250000
    // plots as 250.
    auto support = [&](const std::vector<Extreme>& e) {
        std::vector<double> v;
        for (const auto& x : e) v.push_back(x.value / 1e3);
        return v;
    };
    charts.push_back({Grid({{"夏季组合最大", r.supportX, support(su.supportMax)},
                            {"夏季组合最小", r.supportX, support(su.supportMin)},
                            {"冬季组合最大", r.supportX, support(wi.supportMax)},
                            {"冬季组合最小", r.supportX, support(wi.supportMin)}}),
                      {"墩台水平力", "x (m)", "力 (kN)"}});
    // Displacements and slips are multiplied by 1000 to match the axis in mm.
    charts.push_back({Grid({{"夏季钢轨位移", r.seatX, Scaled(su.temperature.railDisp, 1e3)},
                            {"冬季钢轨位移", r.seatX, Scaled(wi.temperature.railDisp, 1e3)},
                            {"夏季轨梁相对位移", r.seatX, Scaled(su.temperature.slip, 1e3)},
                            {"冬季轨梁相对位移", r.seatX, Scaled(wi.temperature.slip, 1e3)}}),
                      {"温度工况位移", "x (m)", "位移 (mm)"}});
    return charts;
}

// The number of whole text rows that fit between top and the bottom margin; for example, with a
// bottom margin of 50, top 700, size 10 and spacing 1.5, this gives floor(650 / 15) = 43.
int RowsBetween(double top, double size) {
    return int(std::floor((top - kMarginBottom) / (size * kLineSpacing)));
}

std::vector<PageCanvas> TextPages(const std::vector<std::string>& reportLines, EmbeddedFont* font) {
    std::vector<std::u16string> lines;
    for (const auto& line : reportLines) lines.push_back(PrintableText(line));
    // One font size and one column width are chosen for all lines together, so every page shares
    // the same text size.
    const TextFit fit = FitText(lines, kTextWidth);
    std::vector<PageCanvas> pages(1, PageCanvas(font));
    const double titleY = kPageHeight - kMarginTop - 18;
    pages.front().Text(kPageWidth / 2, titleY, 16, kTitle, Align::Center);
    // The first page's text starts 20 below the title and later pages start at the top margin, so
    // Paginate is given a separate row capacity for the first page.
    const double firstTop = titleY - 20, top = kPageHeight - kMarginTop;
    const auto text = Paginate(WrapLines(lines, fit.columns), RowsBetween(firstTop, fit.size),
                               RowsBetween(top, fit.size));
    for (size_t p = 0; p < text.size(); ++p) {
        if (p > 0) pages.emplace_back(font);
        // The first baseline sits one font size below the top of the text area.
        double y = (p == 0 ? firstTop : top) - fit.size;
        for (const auto& row : text[p]) {
            pages.back().Text(kMarginX, y, fit.size, row);
            y -= fit.size * kLineSpacing;
        }
    }
    return pages;
}

}  // namespace

std::string RenderInteractionPdf(const Project& project, const InteractionResults& results,
                                 const std::vector<std::string>& reportLines) {
    const auto draw = [&](EmbeddedFont* font) {
        std::vector<PageCanvas> pages = TextPages(reportLines, font);
        // A run that did not converge gets the text pages only.
        if (!results.converged) return pages;
        // Each chart takes half of the height between the margins, less one gap.
        const double height = (kPageHeight - kMarginTop - kMarginBottom - kChartGap) / 2;
        const auto charts = Charts(project, results);
        for (size_t i = 0; i < charts.size(); ++i) {
            if (i % 2 == 0) pages.emplace_back(font);
            // Even-numbered charts open a new page and take the upper slot, while odd ones fill
            // the lower slot at the bottom margin; three charts therefore make two pages, the
            // second holding only its upper chart.
            const double y = i % 2 == 0 ? kMarginBottom + height + kChartGap : kMarginBottom;
            DrawChart(pages.back(), charts[i].first, charts[i].second,
                      {kMarginX, y, kTextWidth, height});
        }
        return pages;
    };
    return RenderDocument(draw, kTitle);
}

}  // namespace cwr::interaction
