#include "studies/run_study.h"

#include "report/finite_output.h"

namespace cwr {

void RunStudy(Session& session, int tab) {
    session.nonConverged = false;
    session.nonFiniteHeld = false;
    switch (tab) {
        case 1:
            session.lastStudy = StudyKind::SpanCount;
            SpanCountStudy(session);
            break;
        case 2:
            session.lastStudy = StudyKind::SpanLength;
            SpanLengthStudy(session);
            break;
        case 3:
            session.lastStudy = StudyKind::ResistanceLaw;
            ResistanceLawStudy(session);
            break;
        case 4:
            session.lastStudy = StudyKind::BearingLayout;
            BearingLayoutStudy(session);
            break;
        default:
            break;
    }
    HoldBackNonFiniteCells(session);
}

}  // namespace cwr
