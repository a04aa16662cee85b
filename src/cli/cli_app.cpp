#include "cli_app.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "constant_options.h"
#include "input_checks.h"
#include "interaction_command.h"
#include "pdf/pdf_report.h"
#include "report_output.h"
#include "studies/one_span_limit.h"
#include "study_request.h"

namespace cwr::cli {
namespace {

struct Arguments {
    StudyRequest request;
    std::vector<double> layouts;
    std::string outputPath;
    std::string csvDir;
    std::string pdfPath;
    StudyConstants constants;
};

void AddSubcommands(CLI::App& app, Arguments& args) {
    auto& r = args.request;
    auto* spanCount =
        app.add_subcommand("span-count", "vary the number of spans at one total length");
    spanCount->add_option("--total-length", r.totalLength, "total bridge length, cm")->required();
    spanCount->add_option("--spans", r.spans, "span counts, e.g. 5,3")->required()->delimiter(',');
    spanCount->callback([&r] { r.study = Study::SpanCount; });

    auto* spanLength = app.add_subcommand("span-length", "vary the total length at one span count");
    spanLength->add_option("--span-count", r.spanCount, "number of spans")->required();
    spanLength->add_option("--total-lengths", r.totalLengths, "total lengths, cm, e.g. 4000,1200")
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
    for (auto* sub : app.get_subcommands({})) sub->fallthrough();
}

// Checks every number of the request; returns the first complaint, empty when all are sound.
std::string CheckRequest(Arguments& args) {
    auto& r = args.request;
    std::string error;
    auto check = [&error](std::string result) {
        if (error.empty()) error = std::move(result);
    };
    switch (r.study) {
        case Study::SpanCount:
            check(CheckLength("--total-length", r.totalLength));
            for (double n : r.spans) check(CheckSpanCount("--spans", n));
            for (double n : r.spans)
                if (error.empty() && OneSpanRefused(n, r.totalLength)) error = kOneSpanRefusal;
            break;
        case Study::SpanLength:
            check(CheckSpanCount("--span-count", r.spanCount));
            for (double length : r.totalLengths) check(CheckLength("--total-lengths", length));
            break;
        case Study::BearingLayout:
            check(CheckLength("--total-length", r.totalLength));
            for (double k : args.layouts) check(CheckLayout("--layouts", k));
            if (error.empty())
                for (double k : args.layouts) r.layouts.push_back(static_cast<int>(k));
            break;
        case Study::ResistanceLaw:
        case Study::Flexural:
            break;
    }
    check(CheckStudyConstants(args.constants, r.study));
    return error;
}

// Prints or writes what the run produced; returns an error text, empty on success.
std::string WriteResults(const Arguments& args, const LineReportSink& report,
                         const Session& session, std::ostream& out) {
    if (args.outputPath.empty()) {
        for (const auto& line : report.Lines()) out << line << '\n';
    } else {
        std::string error = WriteFileAtomically(args.outputPath, report.Text());
        if (!error.empty()) return "--output: " + error;
    }
    if (!args.csvDir.empty()) {
        std::string error = WriteChartCsvFiles(args.csvDir, session);
        if (!error.empty()) return error;
    }
    if (!args.pdfPath.empty()) {
        std::string error =
            WriteFileAtomically(args.pdfPath, RenderPdfReport(session, report.Lines()));
        if (!error.empty()) return "--pdf: " + error;
    }
    return {};
}

RunOutcome Run(const StudyRequest& request, Session& session) {
    const bool flexural = request.study == Study::Flexural || request.study == Study::ResistanceLaw;
    return flexural ? RunFlexuralStudy(request, session) : RunExpansionStudy(request, session);
}

// CLI11 reports a misspelt study only as a missing subcommand; name the word instead.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& e) {
    const auto rest = app.remaining();
    if (app.get_subcommands().empty() && !rest.empty() && rest.front().rfind('-', 0) != 0)
        return "unknown study: " + rest.front();
    return e.what();
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc > 1 && std::string(argv[1]) == "interaction")
        return RunInteractionCommand(argc - 1, argv + 1, out, err);
    CLI::App app{
        "cwr-bridge-cli: expansion and flexural forces of continuous welded rail on "
        "multi-span simply supported beam bridges"};
    app.set_version_flag("--version", std::string("cwr-bridge-cli ") + CWR_VERSION + "\n");
    Arguments args;
    app.add_option("-o,--output", args.outputPath, "write the report to FILE (UTF-8, CR LF)")
        ->type_name("FILE");
    app.add_option("--csv", args.csvDir, "write the chart grids as CSV files into DIR")
        ->type_name("DIR");
    app.add_option("--pdf", args.pdfPath, "write the printable report as an A4 PDF to FILE")
        ->type_name("FILE");
    AddSubcommands(app, args);
    AddConstantOptions(app, args.constants);
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e, out, err);  // --help, --version
    } catch (const CLI::ParseError& e) {
        err << "cwr-bridge-cli: " << ParseErrorText(app, e) << '\n';
        return kExitRefused;
    }
    if (std::string error = CheckRequest(args); !error.empty()) {
        err << "cwr-bridge-cli: " << error << '\n';
        return kExitRefused;
    }

    LineReportSink report;
    WindowActions noWindow;
    Session session(report, noWindow);
    session.constants = args.constants;
    const RunOutcome outcome = Run(args.request, session);
    if (outcome.status == kExitRefused) {
        err << "cwr-bridge-cli: " << outcome.message << '\n';
        return kExitRefused;
    }
    if (std::string error = WriteResults(args, report, session, out); !error.empty()) {
        err << "cwr-bridge-cli: " << error << '\n';
        return kExitRefused;
    }
    if (outcome.status != kExitDone) err << "cwr-bridge-cli: " << outcome.message << '\n';
    return outcome.status;
}

}  // namespace cwr::cli
