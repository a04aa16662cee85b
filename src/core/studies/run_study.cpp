#include "studies/run_study.h"

namespace cwr {

void RunStudy(Session& session, int tab) {
    session.nonConverged = false;
    switch (tab) {
        case 1:
            SpanCountStudy(session);
            break;
        case 2:
            SpanLengthStudy(session);
            break;
        case 3:
            ResistanceLawStudy(session);
            break;
        case 4:
            BearingLayoutStudy(session);
            break;
        default:
            break;
    }
}

}  // namespace cwr
