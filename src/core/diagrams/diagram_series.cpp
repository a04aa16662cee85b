/*
 * Copies case k's diagram into the force and displacement charts, one row per stored point,
 * reading each value back by position from the diagram slots.
 */
#include "diagrams/diagram_series.h"

#include "base/round_index.h"
#include "diagrams/diagram_points.h"
#include "report/number_format.h"

namespace cwr {
namespace {

void StartRow(ChartGrid& chart, int rows, int k, int j) {
    chart.plotOption = false;
    chart.SetRowCount(rows);
    chart.SetColumnCount(2 * k);
    chart.SetRow(j);
}

}  // namespace

void ChartDiagramSeries(Session& session, int k, const std::string& label) {
    const AnalysisState& s = session.state;
    // Matches the point count the force-diagram builders dimension, 20 per span plus 21: five
    // spans give 121 rows, which DiagramPos row k must already hold.
    const int rows = 20 * RoundIndex(s.SpanCount) + 21;
    const Array& positions = s.DiagramPos[static_cast<size_t>(k)];
    for (int j = 1; j <= rows; ++j) {
        const double pos = positions[static_cast<size_t>(j)];
        ChartGrid& force = session.caseForce;
        StartRow(force, rows, k, j);
        force.SetColumn(2 * k - 1);
        force.SetData(FormatCell(pos));
        force.SetColumnLabel(label);
        force.SetColumn(2 * k);
        force.SetColumnLabel(label);
        force.SetData(FormatCell(ForceAt(s, k, pos)));

        ChartGrid& disp = session.caseDisplacement;
        StartRow(disp, rows, k, j);
        disp.SetColumn(2 * k - 1);
        disp.SetColumnLabel(label);
        disp.SetData(FormatCell(pos));
        disp.SetColumn(2 * k);
        disp.SetColumnLabel(label);
        // Scaled and negated the same way as the flexural case's displacement series.
        disp.SetData(FormatCell(-1000000 * DispAt(s, k, pos)));
    }
}

}  // namespace cwr
