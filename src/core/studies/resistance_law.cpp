#include "studies/resistance_law.h"

#include <cmath>
#include <string>

#include "report/number_format.h"

namespace cwr {
namespace {

// Working values of one integration: N, y and y* live in the analysis state
// (RailForce(3), RailDisp(3), RailDisp(2)) and stay there after the run.
struct Integration {
    Session& session;
    double step;
    double sampleInterval;
    std::vector<ResistanceLawSample> samples;

    AnalysisState& s() { return session.state; }
    double& N() { return session.state.RailForce[3]; }
    double& y() { return session.state.RailDisp[3]; }
    double& yStar() { return session.state.RailDisp[2]; }

    // Displacement change over one step under the current force.
    double DispStep() { return 2 * N() * step / s().TwoEF; }
    void UpdateStar() { yStar() = y() + DispStep(); }
    const ResistanceLawSample& Add(double position) {
        samples.push_back({position, N(), yStar()});
        return samples.back();
    }
    // A whole number of steps that is a whole number of sampling intervals.
    bool OnSampleGrid(double x) const {
        const int steps = static_cast<int>(std::nearbyint(x / step));
        const int perInterval = static_cast<int>(std::nearbyint(sampleInterval / step));
        return steps % perInterval == 0;
    }
};

void PrintKeyLine(Session& session, const std::string& where, double force, double disp) {
    ReportLine(session, PadRight(where, 26) + PadRight(FormatFixed(force), 24) +
                            PadRight(FormatFixed(disp), 28));
}

// Left extension zone: the force grows from zero at its far end. The slip
// grows with it until the law's resistance turns negative (about 21.8 cm),
// then falls back; a zone longer than the law holds for drives it below zero,
// where the law has no value. Returns false when that happens.
bool IntegrateLeftZone(Integration& it) {
    AnalysisState& s = it.s();
    for (double x = 0; x <= s.LeftExtLength; x += it.step) {
        if (!(it.y() >= 0) || !std::isfinite(it.N())) {
            ReportLine(it.session, "左延伸区计算未收敛：距远端" + FormatCell(x) +
                                       "厘米处钢轨位移超出阻力公式的适用范围（左延伸区须短于此），"
                                       "计算中止");
            it.session.nonConverged = true;
            return false;
        }
        it.N() = it.N() + NonlinearResistance(it.y()) * it.step;
        it.y() = it.y() + it.DispStep();
        it.UpdateStar();
        if (!it.OnSampleGrid(x) && x != s.LeftExtLength) continue;
        const ResistanceLawSample& sample = it.Add(x);
        if (it.samples.size() == 1)
            PrintKeyLine(it.session, "L0=-" + FormatFixed(s.LeftExtLength), 0, 0);
        if (sample.position == s.LeftExtLength)
            PrintKeyLine(it.session, "L=" + FormatFixed(0), sample.force, sample.disp);
    }
    return true;
}

// Span i: the beam is held at its left end and lengthens by the thermal strain;
// the resistance follows the sign of the rail's slip over the beam.
void IntegrateSpan(Integration& it, int i) {
    AnalysisState& s = it.s();
    for (double x = 0; x <= s.SpanLength; x += it.step) {
        const double u = s.BeamThermalStrain * x;
        if (it.y() > u) {
            const double delta = it.y() - u;
            it.N() = it.N() + NonlinearResistance(delta) * it.step;
            it.y() = it.y() + it.DispStep();
        } else {
            const double delta = u - it.y();
            it.N() = it.N() - NonlinearResistance(delta) * it.step;
            it.y() = it.y() - it.DispStep();
        }
        it.UpdateStar();
        const double position = x + s.LeftExtLength + s.SpanLength * (i - 1);
        if (u < it.y() && it.y() < s.BeamThermalStrain * (x + it.step)) {
            const ResistanceLawSample& sample = it.Add(position);
            PrintKeyLine(it.session, "LK= +" + FormatFixed(x), sample.force, sample.disp);
        }
        if (!it.OnSampleGrid(x)) continue;
        const ResistanceLawSample& sample = it.Add(position);
        if (sample.position == s.SpanLength * i + s.LeftExtLength)
            PrintKeyLine(it.session, "L= +" + FormatFixed(s.SpanLength * i), sample.force,
                         sample.disp);
    }
}

// Right extension zone: the force returns to zero (or changes sign). Returns
// false when the step limit ends the zone first.
bool IntegrateRightZone(Integration& it, int stepLimit) {
    AnalysisState& s = it.s();
    const double bridgeEnd = s.SpanLength * s.SpanCount + s.LeftExtLength;
    double p = bridgeEnd;
    const double endForce = it.N();
    for (int steps = 0; endForce * it.N() > 0; ++steps) {
        if (steps == stepLimit) return false;
        if (it.N() > 0) {
            it.N() = it.N() - NonlinearResistance(std::fabs(it.y())) * it.step;
            it.y() = it.y() - it.DispStep();
        } else {
            it.N() = it.N() + NonlinearResistance(std::fabs(it.y())) * it.step;
            it.y() = it.y() + it.DispStep();
        }
        it.UpdateStar();
        p = p + it.step;
        if (it.OnSampleGrid(p - s.LeftExtLength - s.SpanLength * s.SpanCount)) it.Add(p);
    }
    it.Add(p);
    PrintKeyLine(it.session,
                 "L01= +" + FormatFixed(p - s.LeftExtLength - s.SpanLength * s.SpanCount), 0, 0);
    return true;
}

}  // namespace

double NonlinearResistance(double delta) {
    return 5.9 - 35.3 * delta + 97.9 * std::pow(delta, 1 / 1.5);
}

std::vector<ResistanceLawSample> IntegrateResistanceLaw(Session& session, double step,
                                                        double sampleInterval,
                                                        int rightZoneStepLimit) {
    AnalysisState& s = session.state;
    s.RailForce = Redim(3);
    s.RailDisp = Redim(3);
    Integration it{session, step, sampleInterval, {}};
    if (!IntegrateLeftZone(it)) return std::move(it.samples);
    for (int i = 1; i <= static_cast<int>(std::nearbyint(s.SpanCount)); ++i) IntegrateSpan(it, i);
    if (!IntegrateRightZone(it, rightZoneStepLimit)) {
        ReportLine(session, "右延伸区计算未收敛：钢轨力在" +
                                FormatPlain(rightZoneStepLimit * step) +
                                "厘米内未降到零，计算中止");
        session.nonConverged = true;
    }
    return std::move(it.samples);
}

void PlotResistanceLaw(Session& session, const std::vector<ResistanceLawSample>& samples) {
    const int rows = static_cast<int>(samples.size());
    for (ChartGrid* chart : {&session.caseForce, &session.caseDisplacement}) {
        chart->plotOption = false;
        chart->SetRowCount(rows);
        chart->SetColumnCount(2);
    }
    for (int j = 1; j <= rows; ++j) {
        const ResistanceLawSample& sample = samples[j - 1];
        session.caseForce.SetRow(j);
        session.caseForce.SetColumn(1);
        session.caseForce.SetData(FormatCell(sample.position));
        session.caseForce.SetColumn(2);
        session.caseForce.SetData(FormatCell(sample.force));
        session.caseDisplacement.SetRow(j);
        session.caseDisplacement.SetColumn(1);
        session.caseDisplacement.SetData(FormatCell(sample.position));
        session.caseDisplacement.SetColumn(2);
        session.caseDisplacement.SetData(FormatCell(-100000 * sample.disp));
    }
}

}  // namespace cwr
