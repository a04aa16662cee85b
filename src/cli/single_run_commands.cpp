/*
 * Runs the flexural study, or otherwise the resistance-law study on tab 3, then maps the session's
 * non-convergence flag to exit status 3.
 */
#include "flexural/flexural_study.h"
#include "studies/run_study.h"
#include "study_request.h"

namespace cwr::cli {

namespace {
constexpr int kResistanceLawTab = 3;
}

RunOutcome RunSingleStudy(const StudyRequest& request, Session& session) {
    if (request.study == Study::Flexural)
        FlexuralStudy(session);
    else
        RunStudy(session, kResistanceLawTab);
    if (session.nonConverged)
        return {kExitNotConverged, "the computation did not converge; the report says where"};
    return {};
}

}  // namespace cwr::cli
