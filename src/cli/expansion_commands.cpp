#include "study_request.h"

namespace cwr::cli {

RunOutcome RunExpansionStudy(const StudyRequest&, Session&) {
    return {kExitRefused, "this study is not built yet"};
}

}  // namespace cwr::cli
