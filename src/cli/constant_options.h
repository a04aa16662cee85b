#pragma once
// The engineer's constants as options of the study subcommands: each study
// takes the constants of its family (--temp-diff, --two-ef, --beam-height, ...),
// named, labelled and checked by the core's table of constants.
#include <map>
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

// The text the user gave for each constant option on the command line.
using GivenTexts = std::map<std::string, std::string>;

// The first constant the study cannot take, as one line naming the option and
// the value as given; a rule between constants names the one the user gave
// (given holds the options the user gave). Empty when the study may run.
std::string CheckStudyConstants(const StudyConstants& constants, Study study,
                                const GivenTexts& given);

}  // namespace cwr::cli
