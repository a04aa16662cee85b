/*
 * Parses the cwr-bridge-cli command line, checks each number against the text the user typed, runs
 * one study on a Session with no window and writes the results. An interaction command goes to its
 * own parser. Otherwise CLI11 fills an Arguments record, with subcommand callbacks choosing the
 * study. CheckRequest validates the record, Run dispatches the study and WriteResults prints or
 * writes the output. Each refusal is one line on err prefixed cwr-bridge-cli, with exit code
 * kExitRefused.
 */
#include "cli_app.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <ostream>

#include "constant_options.h"
#include "input_checks.h"
#include "interaction_command.h"
#include "output_targets.h"
#include "pdf/pdf_report.h"
#include "report/number_format.h"
#include "report_output.h"
#include "safe_file_write.h"
#include "standard_output.h"
#include "study_request.h"

namespace cwr::cli {
namespace {

// Layouts are parsed as doubles and turned into request.layouts integers only after CheckLayout
// has accepted them.
struct Arguments {
    StudyRequest request;
    std::vector<double> layouts;
    OutputTargets targets;
    StudyConstants constants;
};

void AddSubcommands(CLI::App& app, Arguments& args) {
    auto& r = args.request;
    auto* spanCount =
        app.add_subcommand("span-count", "vary the number of spans at one total length");
    spanCount->add_option("--total-length", r.totalLength, "total bridge length, cm")->required();
    spanCount->add_option("--spans", r.spans, "span counts, e.g. 5,3 (at most 200)")
        ->required()
        ->delimiter(',');
    // Callbacks run only for the subcommand actually given, so r.study names that one study.
    spanCount->callback([&r] { r.study = Study::SpanCount; });

    auto* spanLength = app.add_subcommand("span-length", "vary the total length at one span count");
    spanLength->add_option("--span-count", r.spanCount, "number of spans")->required();
    spanLength
        ->add_option("--total-lengths", r.totalLengths,
                     "total lengths, cm, e.g. 4000,1200 (at most 200)")
        ->required()
        ->delimiter(',');
    spanLength->callback([&r] { r.study = Study::SpanLength; });

    auto* layout = app.add_subcommand("bearing-layout", "compare bearing layouts of two spans");
    layout->add_option("--total-length", r.totalLength, "total bridge length, cm")->required();
    layout->add_option("--layouts", args.layouts, "layouts 1, 2, 3, e.g. 1,2,3")
        ->required()
        ->delimiter(',');
    layout->callback([&r] { r.study = Study::BearingLayout; });

    app.add_subcommand("resistance-law", "one bridge under the nonlinear resistance law")
        ->callback([&r] { r.study = Study::ResistanceLaw; });
    app.add_subcommand("flexural", "flexural forces of the loaded span")->callback([&r] {
        r.study = Study::Flexural;
    });
    // Fallthrough lets the main app's options, such as --output or the constants, follow the
    // study's name.
    for (auto* sub : app.get_subcommands({})) sub->fallthrough();
}

// The option of the chosen study, and the text the user gave for its i-th value.
Given GivenAt(const CLI::App& app, const char* option, size_t i, double value) {
    for (const CLI::App* sub : app.get_subcommands()) {
        const CLI::Option* opt = sub->get_option_no_throw(option);
        // Returns the text as typed. For example, --spans 5,3 with i = 1 gives "3". When no parsed
        // subcommand has that many results, the value is formatted with FormatCell instead.
        if (opt && i < opt->results().size()) return {option, opt->results()[i]};
    }
    return {option, FormatCell(value)};
}

// The constant options the user gave, with their texts as given.
GivenTexts GivenConstants(const CLI::App& app) {
    GivenTexts given;
    for (const CLI::App* sub : app.get_subcommands())
        for (const CLI::Option* opt : sub->get_options())
            if (opt->count() > 0 && !opt->get_lnames().empty())
                given["--" + opt->get_lnames().front()] = opt->results().back();
    return given;
}

std::string CheckList(const CLI::App& app, const char* option, const std::vector<double>& values,
                      std::string (*check)(const Given&, double)) {
    // The count of cases is checked before any value, so an overlong list is refused as a whole.
    if (std::string error = CheckCaseCount(option, values.size()); !error.empty()) return error;
    for (size_t i = 0; i < values.size(); ++i)
        if (std::string error = check(GivenAt(app, option, i, values[i]), values[i]);
            !error.empty())
            return error;
    return {};
}

std::string CheckSpanCountStudy(const CLI::App& app, const StudyRequest& r) {
    const Given total = GivenAt(app, "--total-length", 0, r.totalLength);
    if (std::string error = CheckLength(total, r.totalLength); !error.empty()) return error;
    if (std::string error = CheckList(app, "--spans", r.spans, CheckSpanCount); !error.empty())
        return error;
    // Each span count is also checked against the total length it must divide.
    for (size_t i = 0; i < r.spans.size(); ++i)
        if (std::string error = CheckOneSpan(GivenAt(app, "--spans", i, r.spans[i]), r.spans[i],
                                             total, r.totalLength);
            !error.empty())
            return error;
    return {};
}

// Checks every number of the request; returns the first complaint, empty when all are sound.
std::string CheckRequest(const CLI::App& app, Arguments& args) {
    auto& r = args.request;
    std::string error;
    switch (r.study) {
        case Study::SpanCount:
            error = CheckSpanCountStudy(app, r);
            break;
        case Study::SpanLength:
            error = CheckSpanCount(GivenAt(app, "--span-count", 0, r.spanCount), r.spanCount);
            if (error.empty())
                error = CheckList(app, "--total-lengths", r.totalLengths, CheckLength);
            break;
        case Study::BearingLayout:
            error = CheckLength(GivenAt(app, "--total-length", 0, r.totalLength), r.totalLength);
            if (error.empty()) error = CheckList(app, "--layouts", args.layouts, CheckLayout);
            // The conversion runs only after every layout was accepted.
            if (error.empty())
                for (double k : args.layouts) r.layouts.push_back(static_cast<int>(k));
            break;
        case Study::ResistanceLaw:
        // These studies take no numbers of their own, so only the constants and the output targets
        // are checked.
        case Study::Flexural:
            break;
    }
    // Constants and then targets are checked only while nothing has failed, so the first complaint
    // is the one returned.
    if (error.empty()) error = CheckStudyConstants(args.constants, r.study, GivenConstants(app));
    if (error.empty()) error = CheckOutputTargets(args.targets);
    return error;
}

// Flushes a stream to standard output; a failed write is the one line on err.
// The caller clears errno before it writes, so that the reason of a write that
// failed before the flush is kept.
bool Flushed(std::ostream& out, std::ostream& err) {
    const std::string failure = StandardOutputFailure(out);
    if (!failure.empty()) err << "cwr-bridge-cli: " << failure << '\n';
    return failure.empty();
}

// Prints or writes what the run produced; returns false, with the one line on
// err, when something could not be written. Standard output is written and
// flushed first, so that its failure is known before any file is opened.
bool WriteResults(const OutputTargets& targets, const LineReportSink& report,
                  const Session& session, std::ostream& out, std::ostream& err) {
    if (!targets.output) {
        // Cleared here, as Flushed requires, so that the reason of a failed write is kept.
        errno = 0;
        for (const auto& line : report.Lines()) out << line << '\n';
        if (!Flushed(out, err)) return false;
    }
    std::string error;
    // Files are written in the order output, CSV, PDF. The first failure stops the rest, but files
    // already written stay.
    if (targets.output) {
        error = WriteFileSafely(*targets.output, report.Text());
        if (!error.empty()) error = "--output " + *targets.output + ": " + error;
    }
    if (error.empty() && targets.csvDir) {
        error = WriteChartCsvFiles(*targets.csvDir, session);
        if (!error.empty()) error = "--csv " + *targets.csvDir + ": " + error;
    }
    if (error.empty() && targets.pdf) {
        error = WriteFileSafely(*targets.pdf, RenderPdfReport(session, report.Lines()));
        if (!error.empty()) error = "--pdf " + *targets.pdf + ": " + error;
    }
    if (!error.empty()) err << "cwr-bridge-cli: " << error << '\n';
    return error.empty();
}

// An output option given with a path, even an empty one, is asked for.
void TakePath(const CLI::App& app, const char* option, std::optional<std::string>& target,
              const std::string& path) {
    // Presence is tested by count, not by an empty path, so --output "" still asks for output and
    // is left to CheckOutputTargets.
    if (app.get_option(option)->count() > 0) target = path;
}

RunOutcome Run(const StudyRequest& request, Session& session) {
    // The resistance-law and flexural studies each run one bridge; the other studies go through
    // the expansion run.
    const bool flexural = request.study == Study::Flexural || request.study == Study::ResistanceLaw;
    return flexural ? RunSingleStudy(request, session) : RunExpansionStudy(request, session);
}

// CLI11 reports a misspelt study only as a missing subcommand; name the word instead.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& e) {
    const auto rest = app.remaining();
    // No subcommand was parsed and the leftover word is not an option. For example, "spancount"
    // becomes "unknown study: spancount".
    if (app.get_subcommands().empty() && !rest.empty() && rest.front().rfind('-', 0) != 0)
        return "unknown study: " + rest.front();
    return e.what();
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Handled before CLI11 parses anything. argv is shifted, so the interaction parser sees
    // "interaction" as its program name.
    if (argc > 1 && std::string(argv[1]) == "interaction")
        return RunInteractionCommand(argc - 1, argv + 1, out, err);
    CLI::App app{
        "cwr-bridge-cli: expansion and flexural forces of continuous welded rail on "
        "multi-span simply supported beam bridges"};
    app.set_version_flag("--version", std::string("cwr-bridge-cli ") + CWR_VERSION + "\n");
    Arguments args;
    std::string outputPath, csvDir, pdfPath;
    app.add_option("-o,--output", outputPath, "write the report to FILE (UTF-8, CR LF)")
        ->type_name("FILE");
    app.add_option("--csv", csvDir, "write the chart grids as CSV files into DIR")
        ->type_name("DIR");
    app.add_option("--pdf", pdfPath, "write the printable report as an A4 PDF to FILE")
        ->type_name("FILE");
    AddSubcommands(app, args);
    AddInteractionHelpEntry(app);
    AddConstantOptions(app, args.constants);
    // Exactly one study must be named.
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        errno = 0;
        // Prints help or version text to out. A failed flush turns that success into a refusal.
        const int status = app.exit(e, out, err);  // --help, --version
        return Flushed(out, err) ? status : kExitRefused;
    } catch (const CLI::ParseError& e) {
        err << "cwr-bridge-cli: " << ParseErrorText(app, e) << '\n';
        return kExitRefused;
    }
    TakePath(app, "--output", args.targets.output, outputPath);
    TakePath(app, "--csv", args.targets.csvDir, csvDir);
    TakePath(app, "--pdf", args.targets.pdf, pdfPath);
    // The CSV names are set before CheckRequest, which checks the targets with them.
    args.targets.csvNames = ChartCsvNames();
    if (std::string error = CheckRequest(app, args); !error.empty()) {
        err << "cwr-bridge-cli: " << error << '\n';
        return kExitRefused;
    }

    LineReportSink report;
    // A default WindowActions stands where the window would be.
    WindowActions noWindow;
    Session session(report, noWindow);
    session.constants = args.constants;
    const RunOutcome outcome = Run(args.request, session);
    // A refused run writes nothing at all.
    if (outcome.status == kExitRefused) {
        err << "cwr-bridge-cli: " << outcome.message << '\n';
        return kExitRefused;
    }
    if (!WriteResults(args.targets, report, session, out, err)) return kExitRefused;
    // Any other status than done still writes the results, then reports the message and returns
    // that status.
    if (outcome.status != kExitDone) err << "cwr-bridge-cli: " << outcome.message << '\n';
    return outcome.status;
}

}  // namespace cwr::cli
