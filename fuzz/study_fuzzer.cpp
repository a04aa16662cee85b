// Turns bytes into a study (all five), its case list and every constant of its
// family, and runs it through the core as the command line does: constants
// the checks refuse are not run. Every run must return; nothing it writes to
// the report or the charts may be a non-finite number, and a run that held one
// back must count as not converged.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "../tests/support/finite_words.h"
#include "cases/bearing_layout_case.h"
#include "constants/constant_checks.h"
#include "constants/constant_table.h"
#include "constants/study_input_checks.h"
#include "flexural/flexural_study.h"
#include "studies/run_study.h"

namespace {

constexpr int kMaxCases = 4;
// Kept short so that each input runs in milliseconds; the checks allow more.
constexpr double kMaxFuzzLength = 50000;       // cm, total length or a resistance-law bridge
constexpr double kMaxFuzzLoadedSpan = 5000;    // cm, the flexural sweeps grow with it
constexpr double kMaxFuzzExtensionZone = 1e5;  // cm, strain x 2EF / (2 P0)

double TotalLength(FuzzedDataProvider& data) {
    return data.ConsumeFloatingPointInRange<double>(1, kMaxFuzzLength);
}

double SpanCount(FuzzedDataProvider& data) {
    return data.ConsumeIntegralInRange<int>(1, 30);
}

cwr::Array List(FuzzedDataProvider& data, double (*next)(FuzzedDataProvider&), double& count) {
    const int cases = data.ConsumeIntegralInRange<int>(0, kMaxCases);
    cwr::Array list = cwr::Redim(cases);
    for (int k = 1; k <= cases; ++k) list[k] = next(data);
    count = cases;
    return list;
}

// The study's case inputs; the tab of RunStudy, 0 for the flexural run.
int SetInputs(FuzzedDataProvider& data, cwr::AnalysisState& s) {
    switch (data.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            s.TotalLength = TotalLength(data);
            s.SpanCountList = List(data, SpanCount, s.SpanCountCaseCount);
            return 1;
        case 1:
            s.FixedSpanCount = SpanCount(data);
            s.TotalLengthList = List(data, TotalLength, s.TotalLengthCaseCount);
            return 2;
        case 2:
            return 3;
        case 3:
            s.LayoutSpanCount = 2;
            s.LayoutTotalLength = TotalLength(data);
            s.BearingLayoutLabel.assign(cwr::kBearingLayoutLabels.begin(),
                                        cwr::kBearingLayoutLabels.end());
            s.BearingLayoutChosen = cwr::Redim(3);
            for (int k = 1; k <= 3; ++k) s.BearingLayoutChosen[k] = data.ConsumeBool() ? 1 : 0;
            return 4;
        default:
            return 0;
    }
}

// Kept, scaled by up to a thousand either way, any magnitude of either sign,
// or a whole number.
double ConstantValue(FuzzedDataProvider& data, double value) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return value;
        case 1:
            return value * std::pow(10.0, data.ConsumeFloatingPointInRange<double>(-3, 3));
        case 2:
            return (data.ConsumeBool() ? -1 : 1) *
                   std::pow(10.0, data.ConsumeFloatingPointInRange<double>(-320, 308));
        default:
            return data.ConsumeIntegralInRange<int>(-1, 2000000);
    }
}

void SetConstants(FuzzedDataProvider& data, cwr::StudyConstants& constants,
                  cwr::ConstantFamily family) {
    for (const cwr::ConstantInfo* info : cwr::ConstantsOf(family))
        cwr::SetConstant(constants, *info,
                         ConstantValue(data, cwr::ConstantValue(constants, *info)));
}

bool Long(const cwr::StudyConstants& c, cwr::ConstantFamily family) {
    using F = cwr::ConstantFamily;
    switch (family) {
        case F::Flexural:
            return c.flexural.spanLength > kMaxFuzzLoadedSpan;
        case F::ResistanceLaw:
            return c.resistanceLaw.spanLength * c.resistanceLaw.spanCount +
                       c.resistanceLaw.leftExtLength >
                   kMaxFuzzLength;
        default: {
            const cwr::StudyDefaults& d = family == F::Span ? c.span : c.bearingLayout;
            return d.BeamThermalStrain * d.TwoEF / (2 * d.ResistanceP0) > kMaxFuzzExtensionZone;
        }
    }
}

using cwr::testsupport::AllNumbersFinite;

bool OutputFinite(const cwr::LineReportSink& report, const cwr::Session& session) {
    for (const auto& line : report.Lines())
        if (!AllNumbersFinite(line)) return false;
    for (const cwr::ChartGrid* grid : {&session.caseForce, &session.caseDisplacement,
                                       &session.compareRailForce, &session.comparePierForce})
        for (int r = 1; r <= grid->RowCount(); ++r)
            for (int c = 1; c <= grid->ColumnCount(); ++c)
                if (!AllNumbersFinite(grid->Data(r, c))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    cwr::LineReportSink report;
    cwr::WindowActions window;
    cwr::Session session(report, window);
    const int tab = SetInputs(data, session.state);
    const auto family =
        *cwr::FamilyOfStudy(tab == 0 ? cwr::StudyKind::Flexural : cwr::StudyOfTab(tab));
    SetConstants(data, session.constants, family);
    if (!cwr::CheckConstants(session.constants, family).empty()) return 0;  // refused
    if (Long(session.constants, family)) return 0;
    if (tab == 0)
        cwr::FlexuralStudy(session);
    else
        cwr::RunStudy(session, tab);
    if (!OutputFinite(report, session)) std::abort();
    if (session.nonFiniteHeld && !session.nonConverged) std::abort();
    return 0;
}
