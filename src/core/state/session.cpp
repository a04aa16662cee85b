/*
 * Writes lines into the session's report and keeps non-finite numbers out of it and out of the
 * four chart grids. The notice that numbers were held back goes in once per run: nonFiniteHeld,
 * which BeginRun resets, remembers it was written, and each hold-back also sets nonConverged.
 */
#include "state/session.h"

#include "report/finite_output.h"

namespace cwr {

void ReportLine(Session& session, const std::string& line) {
    if (HoldsNonFinite(line)) {
        ReportNonFinite(session);
        return;
    }
    session.report.AppendLine(line);
    ++session.reportLineCount;
}

void ClearReport(Session& session) {
    session.report.Clear();
    session.reportedStudies.clear();
    session.reportLineCount = 0;
    // The report is empty now, so the current run's lines start at 0.
    session.runFirstLine = 0;
}

void ReportNonFinite(Session& session) {
    if (!session.nonFiniteHeld) {
        session.report.AppendLine(kNonFiniteLine);
        ++session.reportLineCount;
    }
    session.nonFiniteHeld = true;
    session.nonConverged = true;
}

void HoldBackNonFiniteCells(Session& session) {
    bool found = false;
    for (ChartGrid* grid : {&session.caseForce, &session.caseDisplacement,
                            &session.compareRailForce, &session.comparePierForce}) {
        for (int r = 1; r <= grid->RowCount(); ++r) {
            for (int c = 1; c <= grid->ColumnCount(); ++c) {
                if (!HoldsNonFinite(grid->Data(r, c))) continue;
                // SetData writes at the grid's current cell, so the cursor is moved to (r, c) and
                // then put back where it was.
                const int row = grid->Row(), column = grid->Column();
                grid->SetRow(r);
                grid->SetColumn(c);
                grid->SetData("");
                grid->SetRow(row);
                grid->SetColumn(column);
                found = true;
            }
        }
    }
    if (found) ReportNonFinite(session);
}

}  // namespace cwr
