#include "studies/resistance_law.h"
#include "studies/resistance_law_defaults.h"
#include "studies/run_study.h"

namespace cwr {

// One fixed bridge under the nonlinear resistance law. The report is not
// cleared: the key lines follow whatever it already holds.
void ResistanceLawStudy(Session& session) {
    const ResistanceLawDefaults& d = kResistanceLawDefaults;
    AnalysisState& s = session.state;
    s.TempDiff = d.tempDiff;
    s.ResistanceP0 = d.resistanceP0;
    s.TwoEF = d.twoEF;
    s.BeamThermalStrain = d.beamThermalStrain;
    s.SpanLength = d.spanLength;
    s.SpanCount = d.spanCount;
    s.LeftExtLength = d.leftExtLength;
    const auto samples =
        IntegrateResistanceLaw(session, d.step, d.sampleInterval, d.rightZoneStepLimit);
    if (!session.nonConverged) PlotResistanceLaw(session, samples);
    session.window.Maximize();
    session.window.ShowCaseCharts();
}

}  // namespace cwr
