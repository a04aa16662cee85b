/*
 * Computes the lengthwise top-flange displacement of the loaded beam at the 200-cm grid sections
 * and prints them as a table.
 */
#include "flexural/top_flange_table.h"

#include "base/round_index.h"
#include "report/number_format.h"

namespace cwr {

void TopFlangeDisplacement(Session& session, double x) {
    AnalysisState& s = session.state;
    const double h = s.BeamHeight;
    const double q = s.EquivUniformLoad;
    const double L = s.SpanLength;
    // 3Lx² − 2x³ grows from 0 at x = 0 to L³ at x = L; for L = 1000 and x = 200 it is 104,000,000.
    const double bending = 3 * L * (x * x) - 2 * (x * x * x);
    s.FlangeDispTable[RoundIndex(x)] = h * q * bending / (24 * s.ElasticModulusE * s.EquivInertia);
}

void PrintTopFlangeTable(Session& session) {
    ReportLine(session, PadRight(" 截面", 8) + PadRight(" 上翼缘⊿x", 11));
    for (double x = 0; x <= session.state.SpanLength; x += kFlangeGridStep) {
        TopFlangeDisplacement(session, x);
        const double value = session.state.FlangeDispTable[RoundIndex(x)];
        ReportLine(session, PadRight(FormatPlain(x), 10) + PadRight(FormatFixed(value), 14));
    }
}

}  // namespace cwr
