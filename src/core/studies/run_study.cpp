/*
 * Maps a dialog tab to its study and wraps the study in BeginRun, the hold-back of non-finite
 * chart cells and EndRun.
 */
#include "studies/run_study.h"

#include "report/finite_output.h"

namespace cwr {

void RunStudy(Session& session, int tab) {
    switch (tab) {
        case 1:
            BeginRun(session, StudyKind::SpanCount);
            SpanCountStudy(session);
            break;
        case 2:
            BeginRun(session, StudyKind::SpanLength);
            SpanLengthStudy(session);
            break;
        case 3:
            BeginRun(session, StudyKind::ResistanceLaw);
            ResistanceLawStudy(session);
            break;
        case 4:
            BeginRun(session, StudyKind::BearingLayout);
            BearingLayoutStudy(session);
            break;
        default:
            // Nothing was begun, so no ReportedStudy is added.
            return;
    }
    // Non-finite cells are emptied before EndRun, so a cell held back here is recorded as
    // non-convergence in the study's entry.
    HoldBackNonFiniteCells(session);
    EndRun(session);
}

}  // namespace cwr
