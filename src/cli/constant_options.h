#pragma once
// The engineer's constants as options of the study subcommands: each study
// takes the constants of its family (--temp-diff, --two-ef, --beam-height, ...),
// named, labelled and checked by the core's table of constants.
#include <string>

#include "constants/study_constants.h"
#include "study_request.h"

namespace CLI {
class App;
}

namespace cwr::cli {

// Adds to each study subcommand of app the options of its family, bound to
// constants; an option left out keeps the value constants already holds.
void AddConstantOptions(CLI::App& app, StudyConstants& constants);

// The first constant the study cannot take, as one line naming its option;
// empty when the study may run.
std::string CheckStudyConstants(const StudyConstants& constants, Study study);

}  // namespace cwr::cli
