// The printable report as a file: a PDF whose cross-reference offsets and
// stream lengths are right, with the expected pages; the report lines shown
// in order, each character at its column; the title block; the charts.
#include "pdf/pdf_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "constants/flexural_defaults.h"
#include "constants/study_defaults.h"
#include "pdf_test_support.h"
#include "report/report_writer.h"
#include "studies/run_study.h"
#include "test_session.h"

namespace cwr {
namespace {

using namespace pdftest;

// The tests use its session, its sink of report lines, and its member s.
struct Fixture : TestSession {};

// A touched grid with one series per label, rows of (x, y) pairs.
ChartGrid Grid(const std::vector<std::string>& labels,
               const std::vector<std::vector<std::string>>& rows) {
    // The grid is addressed from 1: each label sits on the first column of its (x, y) pair. With
    // labels {"3", "5"}, columns 1 and 3 are labelled and the data rows start at row 1.
    ChartGrid grid;
    grid.SetRowCount(static_cast<int>(rows.size()));
    grid.SetColumnCount(2 * static_cast<int>(labels.size()));
    for (size_t k = 0; k < labels.size(); ++k) {
        grid.SetColumn(static_cast<int>(2 * k + 1));
        grid.SetColumnLabel(labels[k]);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        grid.SetRow(static_cast<int>(r + 1));
        for (size_t c = 0; c < rows[r].size(); ++c) {
            grid.SetColumn(static_cast<int>(c + 1));
            grid.SetData(rows[r][c]);
        }
    }
    return grid;
}

// Gives all four chart grids the same two-series data, so the studies that draw charts have
// something to draw.
void TouchAll(Session& s) {
    const ChartGrid grid = Grid({"3", "5"}, {{"0", "0", "0", "0"}, {"10", "5", "10", "-5"}});
    s.caseForce = s.caseDisplacement = s.compareRailForce = s.comparePierForce = grid;
}

// Each line's text differs from every other line's, so the tests can find each one and check their
// order.
std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(" 行" + std::to_string(i) + "      值");
    return lines;
}

// content is the page's raw stream, used for counting chart points. Shows matches within a single
// text line only, so text split across two lines is not found.
struct Page {
    std::string content;
    std::vector<TextLine> lines;
    bool Shows(const std::string& text) const {
        const std::u16string wanted = U16(text);
        return std::any_of(lines.begin(), lines.end(), [&](const TextLine& line) {
            return line.text.find(wanted) != std::u16string::npos;
        });
    }
};

// For each page, checks the A4 media box of 595 by 842 points. Then decodes the content stream,
// using the embedded font codes to turn glyphs back into characters grouped into text lines.
std::vector<Page> ReadPages(const std::string& bytes) {
    const PdfFile pdf = ReadPdf(bytes);
    const EmbeddedCodes codes = ReadEmbeddedCodes(pdf);
    std::vector<Page> pages;
    for (int n : Pages(pdf)) {
        const std::string& page = pdf.objects.at(n);
        EXPECT_NE(page.find("/MediaBox [0 0 595 842]"), std::string::npos);
        const std::string content = StreamData(pdf.objects.at(Reference(page, "Contents")));
        pages.push_back({content, TextLines(ShownGlyphs(content, codes))});
    }
    return pages;
}

// The page count depends on the study and on whether charts were touched. For example, a
// span-count study with charts gives one text page and two chart pages, while a span-length study
// without charts gives one page.
TEST(PdfReport, FileStructureAndPageCount) {
    const struct {
        const char* name;
        StudyKind study;
        int lines;
        bool charts;
        size_t pages;
    } cases[] = {
        {"nothing run yet", StudyKind::None, 0, false, 1},
        {"comparison study: text page and two chart pages", StudyKind::SpanCount, 40, true, 3},
        {"flexural run compares too", StudyKind::Flexural, 27, true, 3},
        // Comparison grids left over from an earlier run are not this study's.
        {"bearing layouts: case charts only", StudyKind::BearingLayout, 38, true, 2},
        {"resistance law: case charts only", StudyKind::ResistanceLaw, 13, true, 2},
        {"report only", StudyKind::SpanLength, 44, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.session.lastStudy = c.study;
        if (c.charts) TouchAll(f.session);
        const std::string bytes = RenderPdfReport(f.session, NumberedLines(c.lines));
        const auto pages = ReadPages(bytes);
        EXPECT_EQ(pages.size(), c.pages);
        // The footer total is compared with the pages actually read, so every footer must agree
        // with the real count.
        const std::string total = std::to_string(pages.size());
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_TRUE(pages[p].Shows("第 " + std::to_string(p + 1) + " 页 / 共 " + total + " 页"))
                << "page " << p + 1;
    }
}

// 400 lines at about 55 rows a page make 8 pages; the 7 to 9 range allows for the title block. No
// charts are touched, so every page must hold report lines.
TEST(PdfReport, LongReportContinuesOnFollowingPagesInsideTheMargins) {
    Fixture f;
    f.session.lastStudy = StudyKind::SpanCount;
    const auto lines = NumberedLines(400);
    const auto pages = ReadPages(RenderPdfReport(f.session, lines));
    size_t next = 0;
    size_t textPages = 0;
    for (const Page& page : pages) {
        bool holdsText = false;
        for (const TextLine& line : page.lines) {
            // The index moves on only when the next expected line appears exactly, so a missing or
            // reordered line leaves it short of the end.
            if (next < lines.size() && line.text == U16(lines[next])) {
                ++next;
                holdsText = true;
                EXPECT_GE(line.glyphs.front().y, 56) << "above the bottom margin";
                EXPECT_LE(line.glyphs.front().y, 842 - 48) << "below the top margin";
            }
        }
        textPages += holdsText;
    }
    EXPECT_EQ(next, lines.size()) << "every line, in order";
    EXPECT_EQ(textPages, pages.size());
    // About 55 rows a page: neither crowded nor wasteful.
    EXPECT_GE(pages.size(), 7u);
    EXPECT_LE(pages.size(), 9u);
}

// Each character of a report line sits at its column: one column width per
// column from the line's left edge, CJK characters two columns.
void ExpectColumnsLineUp(const TextLine& line, double left, double column) {
    // A glyph is expected at left + columns × width, within 0.02 points. Characters below 0x80
    // advance one column and all others two: after "a" at 42 comes "跨" at 47, then the next glyph
    // at 57.
    double columns = 0;
    for (const Glyph& g : line.glyphs) {
        EXPECT_NEAR(g.x, left + columns * column, 0.02) << "column " << columns << " of a line";
        columns += (g.c < 0x80) ? 1 : 2;
    }
}

// Runs the span-count study so the sink holds real report lines. The report should give one text
// page and two chart pages.
TEST(PdfReport, ReportLinesKeepTheirColumns) {
    Fixture f;
    f.session.state.TotalLength = 16000;
    f.session.state.SpanCountList = {0, 5, 3};
    f.session.state.SpanCountCaseCount = 2;
    RunStudy(f.session, 1);
    const auto& lines = f.sink.Lines();
    ASSERT_GT(lines.size(), 30u);
    const auto pages = ReadPages(RenderPdfReport(f.session, lines));
    ASSERT_EQ(pages.size(), 3u);
    auto blank = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
    size_t next = 0;
    for (const TextLine& line : pages[0].lines) {
        while (next < lines.size() && blank(lines[next])) ++next;  // blank lines show no glyphs
        // Only lines starting left of x = 45 count as report lines. The shown text needs only to
        // be a prefix of the source line.
        if (next < lines.size() && line.glyphs.front().x < 45 &&
            line.text == U16(lines[next]).substr(0, line.text.size())) {
            ExpectColumnsLineUp(line, 42, 5);  // half the 10-point text size
            ++next;
        }
    }
    EXPECT_EQ(next, lines.size()) << "every line, in order, on the first page";
    EXPECT_TRUE(pages[0].Shows(" 5         18741.179"));
}

// Each study's title block shows its name and constants, and a session with no study shows only
// the general heading. Setting the third field of the reported study shows the non-convergence
// notice; leaving it unset must not.
TEST(PdfReport, TitleBlockNamesTheStudyAndItsConstants) {
    const struct {
        StudyKind study;
        std::vector<std::string> shown;
    } cases[] = {
        {StudyKind::SpanCount, {"跨数比较", "温差", "15 度", "68 N/cm", "2760000000 N", "0.00027"}},
        {StudyKind::SpanLength, {"跨长比较", "纵向阻力P0", "64 N/cm"}},
        {StudyKind::BearingLayout, {"支座类型比较", "25 度", "0.000295"}},
        {StudyKind::ResistanceLaw, {"纵向阻力非线性计算", "非线性阻力定律", "3200 cm", "7461 cm"}},
        {StudyKind::Flexural, {"挠曲力计算", "1500 cm", "1230000", "325500000 N", "43 N/cm"}},
        {StudyKind::None, {"计算结果"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.session.lastStudy = c.study;
        if (c.study != StudyKind::None) f.session.reportedStudies.push_back({c.study, {}, false});
        const auto pages = ReadPages(RenderPdfReport(f.session, {}));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pages[0].Shows("桥上无缝线路计算报告"));
        for (const auto& text : c.shown) EXPECT_TRUE(pages[0].Shows(text)) << text;
        EXPECT_FALSE(pages[0].Shows("未收敛"));
    }
    Fixture f;
    f.session.lastStudy = StudyKind::SpanCount;
    f.session.reportedStudies.push_back({StudyKind::SpanCount, {}, true});
    EXPECT_TRUE(ReadPages(RenderPdfReport(f.session, {}))[0].Shows("有工况未收敛"));
}

// The resistance-law study adds its lines to the report: the title block then
// names both studies, each with the constants it ran with, in the report's order.
TEST(PdfReport, TitleBlockDescribesEveryStudyOfTheReport) {
    // TempDiff is 17 during the run and 40 afterwards. The title block must show 17, the value the
    // study ran with, and never 40.
    Fixture f;
    f.s.FixedSpanCount = 5;
    f.s.TotalLengthList = {0, 1200, 4000};
    f.s.TotalLengthCaseCount = 2;
    f.session.constants.span.TempDiff = 17;
    RunStudy(f.session, 2);
    f.session.constants.span.TempDiff = 40;  // changed after the run: not what it ran with
    f.session.constants.resistanceLaw.tempDiff = 33;
    RunStudy(f.session, 3);
    ASSERT_EQ(f.session.reportedStudies.size(), 2u);

    const auto pages = ReadPages(RenderPdfReport(f.session, f.sink.Lines()));
    const Page& first = pages.at(0);
    // A missing text gives lines.size(), which fails the less-than checks. The greater-than check
    // on "33 度" is backed by its less-than check against body.
    auto lineOf = [&](const std::string& text) {
        for (size_t i = 0; i < first.lines.size(); ++i)
            if (first.lines[i].text.find(U16(text)) != std::u16string::npos) return i;
        return first.lines.size();
    };
    const size_t spanLength = lineOf("跨长比较");
    const size_t resistance = lineOf("纵向阻力非线性计算");
    const size_t body = lineOf("长度单位");
    ASSERT_LT(spanLength, resistance);
    ASSERT_LT(resistance, body);
    EXPECT_LT(lineOf("17 度"), resistance);
    EXPECT_GT(lineOf("33 度"), resistance);
    EXPECT_LT(lineOf("33 度"), body);
    EXPECT_FALSE(first.Shows("40 度"));

    // A study that clears the report starts the title block anew.
    RunStudy(f.session, 2);
    // Running the span-length study again leaves a single reported study.
    ASSERT_EQ(f.session.reportedStudies.size(), 1u);
    EXPECT_FALSE(ReadPages(RenderPdfReport(f.session, {}))[0].Shows("纵向阻力非线性计算"));
}

// The polyline stroked in the colour of the first series, as its points.
size_t FirstSeriesPoints(const std::string& content) {
    // Finds the stroke colour set for the first series, then counts the following lines that end
    // in the path operators m or l. It gives 0 if that colour never appears.
    const size_t colour = content.find("0.12 0.47 0.71 RG\n");
    if (colour == std::string::npos) return 0;
    size_t points = 0;
    for (size_t at = content.find('\n', colour) + 1;; at = content.find('\n', at) + 1) {
        const std::string line = content.substr(at, content.find('\n', at) - at);
        if (line.size() < 2 || (line.back() != 'm' && line.back() != 'l')) break;
        ++points;
    }
    return points;
}

TEST(PdfReport, ChartsShowTitlesLegendAndEveryNumericRow) {
    Fixture f;
    f.session.lastStudy = StudyKind::SpanLength;
    // The "oops" row has a non-numeric x, so the first series keeps 0, 100 and 200: three points.
    // Its second series has empty cells in that row.
    f.session.caseForce = Grid({"1200", "4000"}, {{"0", "0", "0", "0"},
                                                  {"100", "2896.32", "100", "6458.56"},
                                                  {"oops", "1", "", ""},
                                                  {"200", "-10", "300", "19375.68"}});
    f.session.caseDisplacement = Grid({"1200", "4000"}, {{"0", "0", "0", "0"}});
    const auto pages = ReadPages(RenderPdfReport(f.session, {" 行"}));
    ASSERT_EQ(pages.size(), 2u) << "one chart page for the two case charts";
    const Page& charts = pages[1];
    for (const char* text : {"伸缩力", "伸缩位移", "位置(cm，以左延伸为起始点)", "单位：牛顿",
                             "单位：1/100000毫米", "1200", "4000"})
        EXPECT_TRUE(charts.Shows(text)) << text;
    EXPECT_EQ(FirstSeriesPoints(charts.content), 3u) << "the row with a non-number is left out";
    // The comparison grids are untouched and the study is span length, so no comparison chart may
    // appear.
    EXPECT_FALSE(charts.Shows("钢轨伸缩力")) << "no comparison chart without a comparison";
}

// A report of two studies: each section starts with its heading, the
// resistance-law rows under their column names, and every chart page says
// whose charts it holds.
TEST(PdfReport, EveryStudySectionHasItsHeadAndEveryChartPageItsCaption) {
    Fixture f;
    f.s.FixedSpanCount = 5;
    f.s.TotalLengthList = {0, 1200, 4000};
    f.s.TotalLengthCaseCount = 2;
    RunStudy(f.session, 2);
    const size_t spanLines = f.sink.Lines().size();
    RunStudy(f.session, 3);
    // The second study's section starts right after the lines of the first study.
    ASSERT_EQ(f.session.reportedStudies.at(1).firstLine, spanLines);

    const auto pages = ReadPages(RenderPdfReport(f.session, f.sink.Lines()));
    std::vector<std::u16string> text;  // the report's lines after the title block, in order
    size_t reportPages = 0;
    // Chart pages are recognised by their caption, which must name the report's last study. Every
    // other page's lines are collected in order.
    for (const Page& page : pages) {
        if (page.Shows("图表：")) {
            EXPECT_TRUE(page.Shows("图表：纵向阻力非线性计算（报告中最后一次计算）"));
            continue;
        }
        ++reportPages;
        for (const auto& line : page.lines) text.push_back(line.text);
    }
    EXPECT_LT(reportPages, pages.size()) << "chart pages follow the report";
    // Each search starts where the previous one was found, so the sections must appear in order.
    // The checks that follow require each heading to sit directly above its first line.
    const auto at = [&](const std::string& wanted, size_t from) {
        for (size_t i = from; i < text.size(); ++i)
            if (text[i].find(U16(wanted)) != std::u16string::npos) return i;
        return text.size();
    };
    const size_t first = at("【跨长比较】", 0);
    const size_t units = at("长度单位", first);
    const size_t second = at("【纵向阻力非线性计算】", units);
    const size_t columns = at("位置(离始端距离)", second);
    const size_t rows = at("L0=", columns);
    ASSERT_LT(rows, text.size());
    EXPECT_EQ(units, first + 1) << "the heading stands right before its section";
    EXPECT_EQ(columns, second + 1);
    EXPECT_EQ(rows, columns + 1);
    EXPECT_NE(text[columns].find(U16("伸缩力")), std::u16string::npos);
    EXPECT_NE(text[columns].find(U16("伸缩位移")), std::u16string::npos);
}

}  // namespace
}  // namespace cwr
