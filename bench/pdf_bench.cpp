// The printable report of the span-count reference run: finding and reading
// the report font, cutting the subset of the glyphs shown, and writing the
// document; the subset alone; finding and reading the font alone.
#include <benchmark/benchmark.h>

#include <set>

#include "fonts/cff_subset.h"
#include "pdf/embedded_font.h"
#include "pdf/pdf_report.h"
#include "studies/run_study.h"

namespace {

void BM_PdfReport_SpanCount_16000_Spans_5_3(benchmark::State& state) {
    cwr::LineReportSink report;
    cwr::WindowActions window;
    cwr::Session session(report, window);
    session.state.TotalLength = 16000;
    session.state.SpanCountList = cwr::Redim(2);
    session.state.SpanCountList[1] = 5;
    session.state.SpanCountList[2] = 3;
    session.state.SpanCountCaseCount = 2;
    cwr::RunStudy(session, 1);
    for (auto _ : state) {
        const std::string pdf = cwr::RenderPdfReport(session, report.Lines());
        benchmark::DoNotOptimize(pdf.data());
    }
}

void BM_CffSubset_HundredGlyphs(benchmark::State& state) {
    const auto face = cwr::pdf::FindReportFace();
    if (!face) {
        state.SkipWithError("Noto Sans Mono CJK SC is not installed");
        return;
    }
    std::set<uint16_t> glyphs;
    for (char16_t c = u'!'; c <= u'~'; ++c) glyphs.insert(face->Glyph(c));
    for (char16_t c :
         std::u16string(u"桥上无缝线路计算报告跨数比较长度单位厘米力牛顿位置离始端距离伸缩"))
        glyphs.insert(face->Glyph(c));
    for (auto _ : state) {
        cwr::fonts::FontPart cff = face->Cff();
        const auto subset = cwr::fonts::SubsetCidCff(cff, glyphs);
        benchmark::DoNotOptimize(subset->data());
    }
}

// Finding the report font and reading the face's character map and metrics.
void BM_FindReportFace(benchmark::State& state) {
    for (auto _ : state) {
        const auto face = cwr::pdf::FindReportFace();
        if (!face) {
            state.SkipWithError("Noto Sans Mono CJK SC is not installed");
            return;
        }
        benchmark::DoNotOptimize(face->advances.data());
    }
}

}  // namespace

BENCHMARK(BM_PdfReport_SpanCount_16000_Spans_5_3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CffSubset_HundredGlyphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindReportFace)->Unit(benchmark::kMillisecond);
