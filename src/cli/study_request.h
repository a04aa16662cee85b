#pragma once
// What the command line asks for: one study and its inputs, already checked
// for form (finite, positive, whole where needed), and how a run ended.
#include <string>
#include <vector>

#include "state/session.h"

namespace cwr::cli {

enum class Study { SpanCount, SpanLength, BearingLayout, ResistanceLaw, Flexural };

struct StudyRequest {
    Study study = Study::SpanCount;
    double totalLength = 0;            // span-count and bearing-layout studies, cm
    std::vector<double> spans;         // span-count study, in the order given
    double spanCount = 0;              // span-length study
    std::vector<double> totalLengths;  // span-length study, cm, in the order given
    std::vector<int> layouts;          // bearing-layout study, 1..3
};

// Exit status of the command line.
enum ExitStatus { kExitDone = 0, kExitRefused = 2, kExitNotConverged = 3 };

struct RunOutcome {
    int status = kExitDone;
    std::string message;  // one line for stderr when not done
};

// Puts the request into the session's analysis state and runs the study.
RunOutcome RunExpansionStudy(const StudyRequest& request,
                             Session& session);  // span studies, layouts
RunOutcome RunSingleStudy(const StudyRequest& request,
                          Session& session);  // flexural, resistance law

}  // namespace cwr::cli
