// The flexural computation and the resistance-law study, each a whole run.
#include <benchmark/benchmark.h>

#include "flexural/flexural_study.h"
#include "studies/run_study.h"

namespace {

void BM_FlexuralStudy(benchmark::State& state) {
    cwr::LineReportSink sink;
    cwr::WindowActions window;
    cwr::Session session(sink, window);
    for (auto _ : state) {
        cwr::FlexuralStudy(session);
        benchmark::DoNotOptimize(session.state.CaseRailForce.data());
    }
}
BENCHMARK(BM_FlexuralStudy)->Unit(benchmark::kMicrosecond);

void BM_ResistanceLawStudy(benchmark::State& state) {
    cwr::LineReportSink sink;
    cwr::WindowActions window;
    cwr::Session session(sink, window);
    for (auto _ : state) {
        sink.Clear();  // the study appends to the report
        cwr::RunStudy(session, 3);
        benchmark::DoNotOptimize(session.state.RailForce.data());
    }
}
BENCHMARK(BM_ResistanceLawStudy)->Unit(benchmark::kMicrosecond);

}  // namespace
