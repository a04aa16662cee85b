/*
 * Turns each study's constants into command-line options and, after parsing, checks them and
 * reports the first broken rule as one line. AddConstantOptions runs once while the command line
 * is being set up. It binds every option straight to a field of the shared StudyConstants, so
 * parsing fills that object in place. CheckStudyConstants then maps the study to its family and
 * runs the core's checks. It collects each option's shown value through ShownValue, chooses which
 * option to blame and builds the sentence with RuleText. RuleOptions and RuleText must list a
 * rule's options in the same order, because values[i] always belongs to options[i].
 */
#include "constant_options.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "constants/constant_checks.h"
#include "report/number_format.h"

namespace cwr::cli {
namespace {

// Pairs a subcommand name with the family whose constants it takes. Each named subcommand must
// already exist in the app before AddConstantOptions looks it up and dereferences it.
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

// Maps a study to the same family the subcommand table gives it. The two must agree, or the check
// would use different constants from the ones the options bound.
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
    // Reached only for a Study value outside the listed enumerators. Such a value is checked as
    // the span family.
    return ConstantFamily::Span;
}

// The options a rule between constants reads; the constant the rule is put on comes first.
std::vector<const char*> RuleOptions(ConstantProblem problem, const ConstantInfo& info) {
    // Options are listed in the order RuleText reads values. A rule that does not involve other
    // constants falls to the default, which returns only the constant's own option, so that option
    // is the one blamed.
    switch (problem) {
        case ConstantProblem::ZoneTooLong:
            return {"--thermal-strain", "--two-ef", "--resistance-p0"};
        case ConstantProblem::BridgeTooLong:
            return {"--span-length", "--span-count"};
        case ConstantProblem::LongerThanSpan:
            return {"--loco-length", "--span-length"};
        case ConstantProblem::LeftZoneTooLong:
            return {"--left-ext-length", "--two-ef"};
        case ConstantProblem::ElongationTooLong:
            return {"--thermal-strain", "--span-length"};
        case ConstantProblem::StiffnessOutOfRange:
            return {"--inertia", "--elastic-modulus"};
        case ConstantProblem::RailProductTooLarge:
            return {"--rail-area", "--elastic-modulus"};
        case ConstantProblem::FlangeTooFar:
            return {"--beam-height", "--uniform-load", "--span-length", "--elastic-modulus",
                    "--inertia"};
        default:
            return {info.option};
    }
}

// What a rule between constants asks, with the values it found.
std::string RuleText(ConstantProblem problem, const std::vector<std::string>& values) {
    // values must come from RuleOptions for the same problem, since the indexes are positional.
    // RailProductTooLarge prints values[1] before values[0]: given options {--rail-area A,
    // --elastic-modulus E}, it writes "got 2 × E × A".
    switch (problem) {
        case ConstantProblem::ZoneTooLong:
            return "the left extension zone --thermal-strain × --two-ef / (2 × --resistance-p0) "
                   "must not exceed 1000000 cm, got " +
                   values[0] + " × " + values[1] + " / (2 × " + values[2] + ")";
        case ConstantProblem::BridgeTooLong:
            return "the bridge --span-length × --span-count must not exceed 1000000 cm, got " +
                   values[0] + " × " + values[1];
        case ConstantProblem::LongerThanSpan:
            return "--loco-length must not exceed --span-length, got " + values[0] + " > " +
                   values[1];
        case ConstantProblem::LeftZoneTooLong:
            return "the left extension zone --left-ext-length " + ProblemText(problem) + ", got " +
                   values[0] + " at --two-ef " + values[1];
        case ConstantProblem::ElongationTooLong:
            return "--thermal-strain " + ProblemText(problem) + ", got " + values[0] + " × " +
                   values[1];
        case ConstantProblem::StiffnessOutOfRange:
            return "--inertia " + ProblemText(problem) + ", got " + values[0] + " × " + values[1];
        case ConstantProblem::RailProductTooLarge:
            return "--rail-area " + ProblemText(problem) + ", got 2 × " + values[1] + " × " +
                   values[0];
        case ConstantProblem::FlangeTooFar:
            return "--beam-height " + ProblemText(problem) + ", got h " + values[0] + ", q " +
                   values[1] + ", L " + values[2] + ", E " + values[3] + ", I " + values[4];
        default:
            return ProblemText(problem);
    }
}

// The value of a constant as the user gave it, else as the run holds it.
std::string ShownValue(const StudyConstants& constants, ConstantFamily family,
                       const std::string& option, const GivenTexts& given) {
    // Text the user typed wins, so the message echoes the option exactly as written rather than
    // reformatted.
    if (const auto it = given.find(option); it != given.end()) return it->second;
    // Finds the table entry with this option name and formats the value the run currently holds.
    for (const ConstantInfo* info : ConstantsOf(family))
        if (option == info->option) return FormatCell(ConstantValue(constants, *info));
    // An option that was not given and is not in the family's table shows as empty text.
    return {};
}

// Appends the unit after a comma only when the unit text is non-empty.
std::string HelpOf(const ConstantInfo& info) {
    std::string help = info.help;
    if (*info.unit) help += std::string(", ") + info.unit;
    return help;
}

}  // namespace

// Each option is bound by reference to its field, so parsing writes into constants directly.
// constants must outlive the parse. default_str is taken from the field at this moment, so
// constants must already hold its defaults when this is called.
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

// Returns on the first issue only. Later issues surface once the first is corrected and the check
// is run again.
std::string CheckStudyConstants(const StudyConstants& constants, Study study,
                                const GivenTexts& given) {
    const ConstantFamily family = FamilyOf(study);
    const auto issues = CheckConstants(constants, family);
    if (issues.empty()) return {};
    const ConstantIssue& first = issues.front();
    // Only the first issue is reported. Its constant pointer is dereferenced to choose the
    // options.
    const auto options = RuleOptions(first.problem, *first.constant);
    std::vector<std::string> values;
    for (const char* option : options)
        values.push_back(ShownValue(constants, family, option, given));
    // Blame the first option of the rule the user gave: a default alone breaks no rule.
    size_t blamed = 0;
    while (blamed + 1 < options.size() && !given.count(options[blamed])) ++blamed;
    // The loop also stops on the last option whether given or not. If even that one was not given,
    // every value is a default, and the rule's own constant at index 0 is blamed.
    if (!given.count(options[blamed])) blamed = 0;
    // The line has the form "option value: rule text", using the blamed option's value and the
    // full list of values.
    return std::string(options[blamed]) + " " + values[blamed] + ": " +
           RuleText(first.problem, values);
}

}  // namespace cwr::cli
