#include "pdf/pdf_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pdf/chart_drawing.h"
#include "pdf/chart_titles.h"
#include "pdf/embedded_font.h"
#include "pdf/page_canvas.h"
#include "pdf/page_geometry.h"
#include "pdf/pdf_document.h"
#include "pdf/text_columns.h"
#include "pdf/text_layout.h"
#include "pdf/title_block.h"
#include "report/report_writer.h"

namespace cwr {
namespace {

using namespace pdf;

constexpr Rgb kWarningRed{0.75, 0, 0};

// Draws the constants of one study in two columns; returns the y below them.
double DrawConstants(PageCanvas& page, const ReportedStudy& study, double y) {
    const std::vector<ConstantEntry> constants = StudyConstantEntries(study);
    if (!constants.empty()) {
        y -= 20;
        page.Text(kMarginX, y, 10, "计算常数");
    }
    for (size_t i = 0; i < constants.size(); ++i) {
        const double x = kMarginX + (i % 2 == 0 ? 0 : kTextWidth / 2);
        if (i % 2 == 0) y -= 14;
        const ConstantEntry& c = constants[i];
        page.Text(x + 10, y, 9, c.label);
        page.Text(x + 110, y, 9, c.unit.empty() ? c.value : c.value + " " + c.unit);
    }
    if (study.nonConverged) {
        y -= 16;
        page.Text(kMarginX, y, 9, "注意：本次计算有工况未收敛，见报告中的说明。", Align::Left,
                  kWarningRed);
    }
    return y;
}

// Draws the heading and every study the report holds, in its order, each with
// the constants it ran with; returns the y below them.
double DrawTitleBlock(PageCanvas& page, const Session& session) {
    double y = kPageHeight - kMarginTop - 18;
    page.Text(kPageWidth / 2, y, 18, kReportHeading, Align::Center);
    y -= 16;
    if (session.reportedStudies.empty()) {
        y -= 10;
        page.Text(kPageWidth / 2, y, 13, StudyTitle(StudyKind::None), Align::Center);
    }
    for (size_t i = 0; i < session.reportedStudies.size(); ++i) {
        const ReportedStudy& study = session.reportedStudies[i];
        y -= i == 0 ? 10 : 24;
        page.Text(kPageWidth / 2, y, 13, StudyTitle(study.kind), Align::Center);
        y = DrawConstants(page, study, y - 10);
    }
    y -= 10;
    page.Line({kMarginX, y}, {kPageWidth - kMarginX, y}, 0.8, {0, 0, 0});
    return y;
}

// The grids the last run drew, with their chart numbers. The bearing-layout and
// resistance-law runs draw no comparison, so whatever those grids hold is not theirs.
std::vector<std::pair<int, const ChartGrid*>> ChartsOfRun(const Session& session) {
    const bool compares = session.lastStudy != StudyKind::BearingLayout &&
                          session.lastStudy != StudyKind::ResistanceLaw;
    const std::pair<int, const ChartGrid*> all[] = {{0, &session.caseForce},
                                                    {1, &session.caseDisplacement},
                                                    {2, &session.compareRailForce},
                                                    {3, &session.comparePierForce}};
    std::vector<std::pair<int, const ChartGrid*>> charts;
    for (const auto& chart : all)
        if (chart.second->Touched() && (chart.first < 2 || compares)) charts.push_back(chart);
    return charts;
}

void DrawRows(PageCanvas& page, const std::vector<std::u16string>& rows, double top, double size) {
    double y = top - size;
    for (const auto& row : rows) {
        page.Text(kMarginX, y, size, row);
        y -= size * kLineSpacing;
    }
}

int RowsBetween(double top, double size) {
    return static_cast<int>(std::floor((top - kMarginBottom) / (size * kLineSpacing)));
}

// The lines of a study's section that its report lines lack: when the report
// holds several studies, the heading naming it; the resistance-law rows'
// column names, which its lines do not print.
std::vector<std::string> SectionHead(const ReportedStudy& study, bool several) {
    std::vector<std::string> head;
    if (several) head.push_back("【" + StudyTitle(study.kind) + "】");
    if (study.kind == StudyKind::ResistanceLaw)
        head.push_back(PadRight(" 位置(离始端距离)", 26) + PadRight("伸缩力", 24) +
                       PadRight("伸缩位移", 28));
    return head;
}

// The report's lines with the head of each study's section before its first line.
std::vector<std::u16string> SectionedLines(const Session& session,
                                           const std::vector<std::string>& reportLines) {
    const auto& studies = session.reportedStudies;
    std::vector<std::u16string> lines;
    lines.reserve(reportLines.size() + 2 * studies.size());
    size_t next = 0;
    for (size_t i = 0; i <= reportLines.size(); ++i) {
        for (; next < studies.size() && studies[next].firstLine <= i; ++next)
            for (const auto& line : SectionHead(studies[next], studies.size() > 1))
                lines.push_back(PrintableText(line));
        if (i < reportLines.size()) lines.push_back(PrintableText(reportLines[i]));
    }
    return lines;
}

std::vector<PageCanvas> ReportPages(const Session& session,
                                    const std::vector<std::string>& reportLines,
                                    EmbeddedFont* font) {
    const std::vector<std::u16string> lines = SectionedLines(session, reportLines);
    const TextFit fit = FitText(lines, kTextWidth);

    std::vector<PageCanvas> pages(1, PageCanvas(font));
    const double firstTop = DrawTitleBlock(pages.front(), session) - 8;
    const double top = kPageHeight - kMarginTop;
    const auto text = Paginate(WrapLines(lines, fit.columns), RowsBetween(firstTop, fit.size),
                               RowsBetween(top, fit.size));
    for (size_t p = 0; p < text.size(); ++p) {
        if (p > 0) pages.emplace_back(font);
        DrawRows(pages.back(), text[p], p == 0 ? firstTop : top, fit.size);
    }
    return pages;
}

// The caption of a chart page: the study the charts are of, and, when the
// report holds others before it, that the charts are the last run's alone.
std::string ChartCaption(const Session& session) {
    std::string caption = "图表：" + StudyTitle(session.lastStudy);
    if (session.reportedStudies.size() > 1) caption += "（报告中最后一次计算）";
    return caption;
}

// Two charts a page, one above the other, under the page's caption.
void AddChartPages(std::vector<PageCanvas>& pages, const Session& session, EmbeddedFont* font) {
    constexpr double kCaptionSize = 12, kCaptionRoom = 24;
    const double top = kPageHeight - kMarginTop - kCaptionRoom;
    const double height = (top - kMarginBottom - kChartGap) / 2;
    const auto charts = ChartsOfRun(session);
    for (size_t i = 0; i < charts.size(); ++i) {
        if (i % 2 == 0) {
            pages.emplace_back(font);
            pages.back().Text(kPageWidth / 2, kPageHeight - kMarginTop - kCaptionSize, kCaptionSize,
                              ChartCaption(session), Align::Center);
        }
        const double y = i % 2 == 0 ? kMarginBottom + height + kChartGap : kMarginBottom;
        DrawChart(pages.back(), *charts[i].second,
                  ChartTitlesOf(charts[i].first, session.lastStudy),
                  {kMarginX, y, kTextWidth, height});
    }
}

}  // namespace

std::string RenderPdfReport(const Session& session, const std::vector<std::string>& reportLines) {
    const auto draw = [&](EmbeddedFont* font) {
        std::vector<PageCanvas> pages = ReportPages(session, reportLines, font);
        AddChartPages(pages, session, font);
        return pages;
    };
    return RenderDocument(draw, kReportHeading + " - " + ReportStudiesTitle(session));
}

}  // namespace cwr
