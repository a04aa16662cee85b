#pragma once
// The one object every computation works on: the analysis state, the report,
// the four chart grids and the window actions of the front end.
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

// Which computation filled the report and the charts last.
enum class StudyKind { None, SpanCount, SpanLength, ResistanceLaw, BearingLayout, Flexural };

struct Session {
    Session(ReportSink& reportSink, WindowActions& windowActions)
        : report(reportSink), window(windowActions) {}

    AnalysisState state;
    // The engineer's constants the next run of each study reads.
    StudyConstants constants;
    ReportSink& report;
    WindowActions& window;
    ChartGrid caseForce = ChartGrid::Placeholder();         // rail force along the bridge
    ChartGrid caseDisplacement = ChartGrid::Placeholder();  // rail displacement along the bridge
    ChartGrid compareRailForce = ChartGrid::Placeholder();  // rail force per case
    ChartGrid comparePierForce = ChartGrid::Placeholder();  // pier and abutment force per case
    // Set when a case of the last run stopped without converging; the run
    // resets it before its first case.
    bool nonConverged = false;
    // Set when the last run held back a non-finite number (report/finite_output.h).
    bool nonFiniteHeld = false;
    StudyKind lastStudy = StudyKind::None;
};

}  // namespace cwr
