#include "constants/resistance_law_defaults.h"
#include "studies/resistance_law.h"
#include "studies/run_study.h"

namespace cwr {

// One bridge, of the session's constants, under the nonlinear resistance law. The report is not
// cleared: the key lines follow whatever it already holds.
void ResistanceLawStudy(Session& session) {
    const ResistanceLawConstants& d = session.constants.resistanceLaw;
    AnalysisState& s = session.state;
    s.TempDiff = d.tempDiff;
    s.ResistanceP0 = kResistanceLawP0;
    s.TwoEF = d.twoEF;
    s.BeamThermalStrain = d.beamThermalStrain;
    s.SpanLength = d.spanLength;
    s.SpanCount = d.spanCount;
    s.LeftExtLength = d.leftExtLength;
    const auto samples =
        IntegrateResistanceLaw(session, kResistanceLawStep, kResistanceLawSampleInterval,
                               kResistanceLawRightZoneStepLimit);
    if (!session.nonConverged) PlotResistanceLaw(session, samples);
    session.window.Maximize();
    session.window.ShowCaseCharts();
}

}  // namespace cwr
