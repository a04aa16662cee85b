// Whole expansion-study runs at the dialog's defaults and its largest case.
#include <benchmark/benchmark.h>

#include <vector>

#include "cases/bearing_layout_case.h"
#include "constants/study_input_checks.h"
#include "studies/run_study.h"

namespace {

// Members are constructed in declaration order, so report and window exist before session is built
// from them; moving session above them would hand it references to unconstructed objects.
struct BenchSession {
    cwr::LineReportSink report;
    cwr::WindowActions window;
    cwr::Session session{report, window};
};

// Fills the list from index 1 upward, so {5, 3} gives list[1] = 5 and list[2] = 3, the same layout
// the fuzzers build with Redim and a 1-based loop.
cwr::Array CaseList(const std::vector<double>& values) {
    cwr::Array list = cwr::Redim(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) list[i + 1] = values[i];
    return list;
}

// Each iteration builds a fresh session, so neither state nor report lines carry over between
// runs, and the timing includes that setup. Tab 1 reads the total length, the span-count list and
// its case count, so all three are set before RunStudy.
void RunSpanCount(benchmark::State& state, std::vector<double> spans) {
    for (auto _ : state) {
        BenchSession b;
        b.session.state.TotalLength = 16000;
        b.session.state.SpanCountList = CaseList(spans);
        b.session.state.SpanCountCaseCount = static_cast<double>(spans.size());
        cwr::RunStudy(b.session, 1);
        benchmark::DoNotOptimize(b.session.state.CaseRailForce.data());
    }
}

void BM_SpanCount_16000_Spans_5_3(benchmark::State& state) {
    RunSpanCount(state, {5, 3});
}
void BM_SpanCount_16000_Spans_15(benchmark::State& state) {
    RunSpanCount(state, {15});
}

// Tab 2 is the reverse of tab 1: one fixed span count and a list of total lengths, here seven
// cases from 1200 to 4800 in steps of 600.
void BM_SpanLength_5Spans_SevenLengths(benchmark::State& state) {
    const std::vector<double> lengths = {1200, 1800, 2400, 3000, 3600, 4200, 4800};
    for (auto _ : state) {
        BenchSession b;
        b.session.state.FixedSpanCount = 5;
        b.session.state.TotalLengthList = CaseList(lengths);
        b.session.state.TotalLengthCaseCount = static_cast<double>(lengths.size());
        cwr::RunStudy(b.session, 2);
        benchmark::DoNotOptimize(b.session.state.CaseRailForce.data());
    }
}

// Tab 4 takes a two-span layout and the chosen flags. Entry 0 is left at 0 and entries 1 to 3 are
// set, so all three layouts run, as in the fuzzer's 1-based Redim(3).
void BM_BearingLayout_3200_Layouts_1_2_3(benchmark::State& state) {
    for (auto _ : state) {
        BenchSession b;
        cwr::AnalysisState& s = b.session.state;
        s.LayoutSpanCount = 2;
        s.LayoutTotalLength = 3200;
        s.BearingLayoutLabel.assign(cwr::kBearingLayoutLabels.begin(),
                                    cwr::kBearingLayoutLabels.end());
        s.BearingLayoutChosen = {0, 1, 1, 1};
        cwr::RunStudy(b.session, 4);
        benchmark::DoNotOptimize(s.DiagramPos.data());
    }
}

}  // namespace

BENCHMARK(BM_SpanCount_16000_Spans_5_3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanCount_16000_Spans_15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpanLength_5Spans_SevenLengths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BearingLayout_3200_Layouts_1_2_3)->Unit(benchmark::kMillisecond);
