// Turns bytes into study inputs (1..30 spans, total lengths 1..50,000 cm, any
// bearing layouts) and runs the three expansion studies through the core.
// Every run must return; a case either converges with finite numbers in its
// report or says that it did not converge.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "diagrams/bearing_layout_case.h"
#include "studies/run_study.h"

namespace {

// Bounds each case list so that one input stays quick. Zero is allowed as well, so empty lists are
// exercised.
constexpr int kMaxCases = 4;

double TotalLength(FuzzedDataProvider& data) {
    return data.ConsumeFloatingPointInRange<double>(1, 50000);
}

double SpanCount(FuzzedDataProvider& data) {
    return data.ConsumeIntegralInRange<int>(1, 30);
}

// Consumes the case count first and then one value per case, filling list[1..cases] and writing
// the count back through `count`. For example, a count of 2 followed by values 7 and 12 gives
// list[1] = 7, list[2] = 12 and count = 2.
cwr::Array List(FuzzedDataProvider& data, double (*next)(FuzzedDataProvider&), double& count) {
    const int cases = data.ConsumeIntegralInRange<int>(0, kMaxCases);
    cwr::Array list = cwr::Redim(cases);
    for (int k = 1; k <= cases; ++k) list[k] = next(data);
    count = cases;
    return list;
}

// The selector maps 0 to tab 1, 1 to tab 2 and 2 to tab 4, so tab 3 is never run by this target.
int SetInputs(FuzzedDataProvider& data, cwr::AnalysisState& s) {
    switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            s.TotalLength = TotalLength(data);
            s.SpanCountList = List(data, SpanCount, s.SpanCountCaseCount);
            return 1;
        case 1:
            s.FixedSpanCount = SpanCount(data);
            s.TotalLengthList = List(data, TotalLength, s.TotalLengthCaseCount);
            return 2;
        default:
            s.LayoutSpanCount = 2;
            s.LayoutTotalLength = TotalLength(data);
            s.BearingLayoutLabel.assign(cwr::kBearingLayoutLabels.begin(),
                                        cwr::kBearingLayoutLabels.end());
            s.BearingLayoutChosen = cwr::Redim(3);
            // Each layout flag is drawn on its own, so inputs with none or all of the three chosen
            // both occur.
            for (int k = 1; k <= 3; ++k) s.BearingLayoutChosen[k] = data.ConsumeBool() ? 1 : 0;
            return 4;
    }
}

bool HasNonFiniteNumber(const std::string& line) {
    return line.find("NaN") != std::string::npos || line.find("Infinity") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    cwr::LineReportSink report;
    cwr::WindowActions window;
    cwr::Session session(report, window);
    const int tab = SetInputs(data, session.state);
    cwr::RunStudy(session, tab);
    // A report line holding a non-finite number aborts the run, which libFuzzer records as a crash
    // together with the input.
    for (const auto& line : report.Lines())
        if (HasNonFiniteNumber(line)) std::abort();
    return 0;
}
