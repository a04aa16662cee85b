#include "constant_options.h"

#include <CLI/CLI.hpp>

#include "constants/constant_checks.h"
#include "report/number_format.h"

namespace cwr::cli {
namespace {

struct SubcommandFamily {
    const char* subcommand;
    ConstantFamily family;
};

// The span-count and span-length studies share their constants.
constexpr SubcommandFamily kSubcommandFamilies[] = {
    {"span-count", ConstantFamily::Span},
    {"span-length", ConstantFamily::Span},
    {"bearing-layout", ConstantFamily::BearingLayout},
    {"resistance-law", ConstantFamily::ResistanceLaw},
    {"flexural", ConstantFamily::Flexural},
};

ConstantFamily FamilyOf(Study study) {
    switch (study) {
        case Study::SpanCount:
        case Study::SpanLength:
            return ConstantFamily::Span;
        case Study::BearingLayout:
            return ConstantFamily::BearingLayout;
        case Study::ResistanceLaw:
            return ConstantFamily::ResistanceLaw;
        case Study::Flexural:
            return ConstantFamily::Flexural;
    }
    return ConstantFamily::Span;
}

std::string HelpOf(const ConstantInfo& info) {
    std::string help = info.help;
    if (*info.unit) help += std::string(", ") + info.unit;
    return help;
}

}  // namespace

void AddConstantOptions(CLI::App& app, StudyConstants& constants) {
    for (const SubcommandFamily& entry : kSubcommandFamilies) {
        CLI::App* sub = app.get_subcommand(entry.subcommand);
        for (const ConstantInfo* info : ConstantsOf(entry.family)) {
            sub->add_option(info->option, info->field(constants), HelpOf(*info))
                ->type_name("NUMBER")
                ->default_str(FormatCell(info->field(constants)))
                ->group("Constants (defaults shown)");
        }
    }
}

std::string CheckStudyConstants(const StudyConstants& constants, Study study) {
    const auto issues = CheckConstants(constants, FamilyOf(study));
    if (issues.empty()) return {};
    const ConstantIssue& first = issues.front();
    return std::string(first.constant->option) + ": " + ProblemText(first.problem) + ", got " +
           FormatCell(ConstantValue(constants, *first.constant));
}

}  // namespace cwr::cli
