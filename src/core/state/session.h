#pragma once
// The one object every computation works on: the analysis state, the report,
// the four chart grids and the window actions of the front end.
#include <string>
#include <vector>

#include "base/study_kind.h"
#include "charts/chart_grid.h"
#include "constants/study_constants.h"
#include "report/report_writer.h"
#include "state/analysis_state.h"

namespace cwr {

// What a run asks of the main window; the command line does nothing.
class WindowActions {
  public:
    virtual ~WindowActions() = default;
    virtual void Maximize() {}
    // Shows the force and displacement charts with the report below them.
    virtual void ShowCaseCharts() {}
};

// A study whose lines the report holds, with the constants it ran with.
struct ReportedStudy {
    StudyKind kind = StudyKind::None;
    StudyConstants constants;
    bool nonConverged = false;  // a case of it stopped without converging
    size_t firstLine = 0;       // where its lines start in the report (0-based)
};

struct Session {
    Session(ReportSink& reportSink, WindowActions& windowActions)
        : report(reportSink), window(windowActions) {}

    AnalysisState state;
    // The engineer's constants the next run of each study reads.
    StudyConstants constants;
    ReportSink& report;
    WindowActions& window;
    // Empty until a run fills them; every run empties all four first, so they
    // hold nothing but that run's cases.
    ChartGrid caseForce;         // rail force along the bridge
    ChartGrid caseDisplacement;  // rail displacement along the bridge
    ChartGrid compareRailForce;  // rail force per case
    ChartGrid comparePierForce;  // pier and abutment force per case
    // Set when a case of the last run stopped without converging; the run
    // resets it before its first case.
    bool nonConverged = false;
    // Set when the last run held back a non-finite number (report/finite_output.h).
    bool nonFiniteHeld = false;
    // Which computation filled the report and the charts last.
    StudyKind lastStudy = StudyKind::None;
    // The studies of the report, in its order: a run that clears the report
    // starts the list anew, the resistance-law study adds to it.
    std::vector<ReportedStudy> reportedStudies;
    // Lines the report holds, and where the lines of the run going on start.
    size_t reportLineCount = 0;
    size_t runFirstLine = 0;
};

// Appends a line to the report; a line holding a non-finite number is held
// back instead (report/finite_output.h).
void ReportLine(Session& session, const std::string& line);
// Empties the report and the list of the studies it holds.
void ClearReport(Session& session);

// Puts the line saying that numbers were held back into the report, once per
// run, and marks the run as not converged.
void ReportNonFinite(Session& session);

// Empties the chart cells that hold a non-finite number; when there were any,
// the run has not converged and the report says so (once per run). Called as
// a run ends, before the front end draws the charts.
void HoldBackNonFiniteCells(Session& session);

// Starts a run of study: its own charts only, no non-convergence yet.
inline void BeginRun(Session& session, StudyKind study) {
    session.nonConverged = false;
    session.nonFiniteHeld = false;
    session.lastStudy = study;
    session.runFirstLine = session.reportLineCount;
    for (ChartGrid* grid : {&session.caseForce, &session.caseDisplacement,
                            &session.compareRailForce, &session.comparePierForce})
        *grid = ChartGrid{};
}

// Ends a run: the report now holds the study's lines too.
inline void EndRun(Session& session) {
    session.reportedStudies.push_back(
        {session.lastStudy, session.constants, session.nonConverged, session.runFirstLine});
}

}  // namespace cwr
