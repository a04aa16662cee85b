/*
 * Renders the interaction report as a PDF: first text pages holding the report lines, then, only
 * for converged results, chart pages with two charts each. The report lines are made printable,
 * fitted to a font size and column count, wrapped and split into pages; the first page has fewer
 * rows because it carries the title. Each chart is built up front as a closure holding its own
 * grid, and is drawn later into the box its page slot gives it. RenderDocument drives all of this
 * through a callback that receives the embedded font.
 */
#include "interaction/output/interaction_pdf.h"

#include <cmath>
#include <functional>

#include "charts/chart_grid.h"
#include "interaction/analysis/track_view.h"
#include "interaction/output/result_grids.h"
#include "pdf/bar_chart_drawing.h"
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

// The support forces as on screen: per support a bar of each combination.
BarChart SupportForceBars(const Project& p, const InteractionResults& r) {
    BarChart chart;
    for (const auto& support : p.supports) chart.categories.push_back(support.name);
    // One bar set per support-force series, with categories in the project's support order.
    for (const GridSeries& s : SupportForceSeries(r)) chart.sets.push_back({s.label, s.y});
    return chart;
}

// The limit lines dark and dashed as on screen; the envelopes in the palette.
SeriesStyles StylesOf(const std::vector<GridSeries>& series) {
    SeriesStyles styles;
    for (const GridSeries& s : series) {
        // Series that are not limit lines get nullopt and so use the palette; limit lines get
        // their limit ink with the true flag.
        if (s.role != SeriesRole::kCompressionLimit && s.role != SeriesRole::kTensionLimit) {
            styles.push_back(std::nullopt);
            continue;
        }
        const LimitInk ink = LimitLineInk(s.role);
        styles.push_back(LineStyle{{ink.r, ink.g, ink.b}, true});
    }
    return styles;
}

using ChartDrawing = std::function<void(PageCanvas&, Box)>;

ChartDrawing Line(const std::vector<GridSeries>& series, ChartTitleTexts titles) {
    // The grid, styles and titles are captured by value, so the drawing does not depend on the
    // series after Line returns.
    return [grid = SeriesGrid(series), styles = StylesOf(series), titles = std::move(titles)](
               PageCanvas& page, Box box) { DrawChart(page, grid, titles, box, styles); };
}

// The three charts, each drawn into its box. On a deck of several tracks each
// track has its rail's two, named by the track, and the supports' forces (the
// structure's) are drawn once.
std::vector<ChartDrawing> Charts(const Project& p, const InteractionResults& r) {
    // The support-force bars are built once and shared: they appear once even when there are
    // several tracks.
    const ChartDrawing bars = [bars = SupportForceBars(p, r)](PageCanvas& page, Box box) {
        DrawBarChart(page, bars, {"墩台水平力", "墩台", "力 (kN)"}, box);
    };
    // On one track the order is stress, bars, displacement, which puts stress and bars on the
    // first chart page. With two tracks the five charts fill three pages, and the bars sit alone
    // on the last one.
    if (r.trackNames.empty())
        return {Line(RailStressSeries(p, r), {"钢轨附加应力包络", "x (m)", "应力 (MPa)"}), bars,
                Line(DisplacementSeries(r), {"温度工况位移", "x (m)", "位移 (mm)"})};
    std::vector<ChartDrawing> charts;
    for (size_t t = 0; t < r.trackNames.size(); ++t) {
        const InteractionResults view = TrackView(r, int(t));
        const std::string track = " " + r.trackNames[t];
        charts.push_back(Line(RailStressSeries(TrackProject(p, int(t)), view),
                              {"钢轨附加应力包络" + track, "x (m)", "应力 (MPa)"}));
        charts.push_back(
            Line(DisplacementSeries(view), {"温度工况位移" + track, "x (m)", "位移 (mm)"}));
    }
    charts.push_back(bars);
    return charts;
}

int RowsBetween(double top, double size) {
    // The number of whole rows between a region's top and the bottom margin, at a pitch of
    // size·kLineSpacing.
    return int(std::floor((top - kMarginBottom) / (size * kLineSpacing)));
}

std::vector<PageCanvas> TextPages(const std::vector<std::string>& reportLines, EmbeddedFont* font) {
    std::vector<std::u16string> lines;
    for (const auto& line : reportLines) lines.push_back(PrintableText(line));
    const TextFit fit = FitText(lines, kTextWidth);
    std::vector<PageCanvas> pages(1, PageCanvas(font));
    // The title sits 18 below the top margin, and the first page's text starts 20 below the title,
    // so Paginate gets a smaller row count for that page.
    const double titleY = kPageHeight - kMarginTop - 18;
    pages.front().Text(kPageWidth / 2, titleY, 16, kTitle, Align::Center);
    const double firstTop = titleY - 20, top = kPageHeight - kMarginTop;
    const auto text = Paginate(WrapLines(lines, fit.columns), RowsBetween(firstTop, fit.size),
                               RowsBetween(top, fit.size));
    for (size_t p = 0; p < text.size(); ++p) {
        if (p > 0) pages.emplace_back(font);
        // The first baseline is one font size below the region's top.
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
        // Unconverged results get the text pages only.
        if (!results.converged) return pages;
        // Two charts share each page's height between the margins, split by kChartGap.
        const double height = (kPageHeight - kMarginTop - kMarginBottom - kChartGap) / 2;
        const auto charts = Charts(project, results);
        for (size_t i = 0; i < charts.size(); ++i) {
            // An even index opens a new page and takes its upper half; the next chart takes the
            // lower half.
            if (i % 2 == 0) pages.emplace_back(font);
            const double y = i % 2 == 0 ? kMarginBottom + height + kChartGap : kMarginBottom;
            charts[i](pages.back(), {kMarginX, y, kTextWidth, height});
        }
        return pages;
    };
    return RenderDocument(draw, kTitle);
}

}  // namespace cwr::interaction
