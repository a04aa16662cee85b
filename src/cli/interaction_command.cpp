#include "interaction_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <new>
#include <ostream>

#include "file_platform.h"
#include "interaction/io/project_file.h"
#include "interaction/output/interaction_pdf.h"
#include "interaction/output/interaction_report.h"
#ifdef CWR_HAVE_XLSX
#include "interaction/output/interaction_xlsx.h"
#endif
#include "output_targets.h"
#include "report/report_writer.h"
#include "report_output.h"
#include "safe_file_write.h"
#include "standard_output.h"
#include "study_request.h"

namespace cwr::cli {
namespace {

constexpr int kExitCheckNotMet = 1;

struct InteractionArgs {
    std::string project;
    std::string outputPath;
    std::string csvDir;
    std::string jsonPath;
    std::string pdfPath;
    std::string xlsxPath;
};

// The largest project file read: a real project holds a few kilobytes, and a
// file far larger (or a device that never ends) is refused before it is read.
constexpr size_t kMaxProjectBytes = size_t{16} << 20;  // 16 MiB

// The project's text; an error line naming the file and the reason when it cannot be read.
std::string ReadProjectText(const std::string& path, std::string& text) {
    if (path.empty()) return "the project path is empty";
    if (std::string reason = platform::ReadRegularFile(path, kMaxProjectBytes, text);
        !reason.empty())
        return "cannot read " + path + ": " + reason;
    return {};
}

std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// One file through the command line's safe writer, named by its option on failure.
std::string WriteOne(const char* option, const std::string& path, std::string_view data) {
    const std::string e = WriteFileSafely(path, data);
    return e.empty() ? e : std::string(option) + " " + path + ": " + e;
}

// The Excel workbook, made whole before the safe writer puts it in place.
std::string WriteWorkbook([[maybe_unused]] const InteractionArgs& a,
                          [[maybe_unused]] const interaction::Project& p,
                          [[maybe_unused]] const interaction::InteractionResults& r) {
#ifdef CWR_HAVE_XLSX
    if (a.xlsxPath.empty()) return {};
    std::string bytes;
    if (std::string e = interaction::InteractionXlsx(p, r, bytes); !e.empty())
        return "--xlsx " + a.xlsxPath + ": " + e;
    return WriteOne("--xlsx", a.xlsxPath, bytes);
#else
    return {};
#endif
}

// The CSV tables of a run that came to its answer, into the folder; then the
// tables of an earlier run that this one did not write (all of them after a
// failed run, those of groups it did not run) leave the folder, so that it
// never shows another run's numbers as this one's. Only regular files of the
// tables' own names are removed.
std::string WriteTables(const InteractionArgs& a, const interaction::Project& p,
                        const interaction::InteractionResults& r) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> tables;
    if (r.converged) {
        tables = interaction::InteractionCsv(p, r);
        std::error_code ec;
        fs::create_directories(a.csvDir, ec);
        if (ec)
            return "--csv " + a.csvDir + ": cannot create the folder " + a.csvDir + ": " +
                   ec.message();
        for (const auto& [name, text] : tables)
            if (std::string e = WriteOne("--csv", (fs::path(a.csvDir) / name).string(), text);
                !e.empty())
                return e;
    }
    for (const std::string& name : interaction::UnwrittenCsvNames(tables)) {
        const fs::path path = fs::path(a.csvDir) / name;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
        if (!fs::remove(path, ec) && ec)
            return "--csv " + a.csvDir + ": cannot remove the earlier run's " + name + ": " +
                   ec.message();
    }
    return {};
}

// Writes what was asked for; returns an error text, empty on success. Standard
// output comes first, so that its failure is known before any file is written.
std::string WriteOutputs(const InteractionArgs& a, const interaction::Project& p,
                         const interaction::InteractionResults& r,
                         const std::vector<std::string>& lines, std::ostream& out) {
    if (a.outputPath.empty()) {
        errno = 0;
        for (const auto& line : lines) out << line << '\n';
        if (std::string e = StandardOutputFailure(out); !e.empty()) return e;
    } else if (std::string e = WriteOne("--output", a.outputPath, ReportText(lines)); !e.empty()) {
        return e;
    }
    if (!a.csvDir.empty())
        if (std::string e = WriteTables(a, p, r); !e.empty()) return e;
    if (!a.jsonPath.empty())
        if (std::string e = WriteOne("--json", a.jsonPath, interaction::InteractionJson(p, r));
            !e.empty())
            return e;
    if (!a.pdfPath.empty())
        if (std::string e =
                WriteOne("--pdf", a.pdfPath, interaction::RenderInteractionPdf(p, r, lines));
            !e.empty())
            return e;
    return WriteWorkbook(a, p, r);
}

// Every output checked as the studies check theirs, against each other, the
// project and the interaction's own CSV names, before the analysis starts.
std::string CheckTargets(const CLI::App& app, const InteractionArgs& a) {
    OutputTargets targets;
    if (app.get_option("--output")->count() > 0) targets.output = a.outputPath;
    if (app.get_option("--csv")->count() > 0) targets.csvDir = a.csvDir;
    if (app.get_option("--json")->count() > 0) targets.json = a.jsonPath;
    if (app.get_option("--pdf")->count() > 0) targets.pdf = a.pdfPath;
#ifdef CWR_HAVE_XLSX
    if (app.get_option("--xlsx")->count() > 0) targets.xlsx = a.xlsxPath;
#endif
    targets.csvNames = interaction::InteractionCsvNames();
    if (!a.project.empty()) targets.project = a.project;
    return CheckOutputTargets(targets);
}

// A progress line on stderr once a run has taken more than a second. It counts
// solves (the report's 求解次数: every train case of both seasons and the two
// temperature states), not the report's train cases per season.
class ProgressLine {
  public:
    explicit ProgressLine(std::ostream& err) : err_(err), start_(Clock::now()) {}
    void operator()(long done, long total) {
        const auto now = Clock::now();
        if (now - start_ < std::chrono::seconds(1)) return;
        if (shown_ && now - last_ < std::chrono::milliseconds(200) && done < total) return;
        last_ = now;
        shown_ = true;
        err_ << "\rcwr-bridge-cli: 计算中 " << done << "/" << total << " 次求解 ("
             << (100 * done / std::max(1L, total)) << "%)" << std::flush;
    }
    ~ProgressLine() {
        if (shown_) err_ << '\n';
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    Clock::time_point start_, last_;
    bool shown_ = false;
};

}  // namespace

void AddInteractionHelpEntry(CLI::App& app) {
    app.add_subcommand("interaction",
                       "track-bridge interaction of a project file (cwr-bridge-cli interaction "
                       "PROJECT.json [options]; its own --help lists them)")
        ->allow_extras()
        ->callback([] {
            throw CLI::ValidationError("interaction",
                                       "give it as the first argument: cwr-bridge-cli interaction "
                                       "PROJECT.json [options]");
        });
}

int RunInteractionCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"cwr-bridge-cli interaction: longitudinal track-bridge interaction of a project",
                 "cwr-bridge-cli interaction"};
    InteractionArgs a;
    app.add_option("project", a.project, "the project file (JSON)")->required()->type_name("FILE");
    app.add_option("-o,--output", a.outputPath, "write the report to FILE (UTF-8, CR LF)")
        ->type_name("FILE");
    app.add_option("--csv", a.csvDir,
                   "write rail-stress.csv, rail-displacement.csv and reactions.csv into DIR")
        ->type_name("DIR");
    app.add_option("--json", a.jsonPath, "write every result as JSON to FILE")->type_name("FILE");
    app.add_option("--pdf", a.pdfPath, "write the report and the diagrams as an A4 PDF to FILE")
        ->type_name("FILE");
#ifdef CWR_HAVE_XLSX
    app.add_option("--xlsx", a.xlsxPath,
                   "write the inputs, the envelopes, the support forces and the checks as an "
                   "Excel workbook to FILE")
        ->type_name("FILE");
#else
    app.footer("This build has no Excel workbook (--xlsx): it was made without libxlsxwriter.");
#endif
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        errno = 0;
        const int status = app.exit(e, out, err);
        if (std::string failure = StandardOutputFailure(out); !failure.empty()) {
            err << "cwr-bridge-cli: " << failure << '\n';
            return kExitRefused;
        }
        return status;
    } catch (const CLI::ParseError& e) {
        err << "cwr-bridge-cli: interaction: " << e.what() << '\n';
        return kExitRefused;
    }
    if (std::string e = CheckTargets(app, a); !e.empty()) {
        err << "cwr-bridge-cli: " << e << '\n';
        return kExitRefused;
    }
    std::string text;
    if (std::string e = ReadProjectText(a.project, text); !e.empty()) {
        err << "cwr-bridge-cli: " << e << '\n';
        return kExitRefused;
    }
    interaction::Project project;
    interaction::ProjectFileError error;
    bool read = false;
    try {
        read = interaction::ReadProject(text, project, error);
    } catch (const std::bad_alloc&) {
        err << "cwr-bridge-cli: " << a.project << ": not enough memory to read the project\n";
        return kExitRefused;
    }
    if (!read) {
        err << "cwr-bridge-cli: " << a.project << ": " << error.Text() << '\n';
        return kExitRefused;
    }
    interaction::InteractionResults results;
    std::vector<std::string> lines;
    try {
        if (const long solves = interaction::PlannedSolves(project);
            solves > interaction::kMaxSolves) {
            err << "cwr-bridge-cli: " << a.project << ": the analysis asks for " << solves
                << " solves (train positions x directions x braking/traction x seasons, and each "
                   "action alone), more "
                   "than the limit of "
                << interaction::kMaxSolves << "; take a longer analysis.position_step_m\n";
            return kExitRefused;
        }
        {
            ProgressLine progress(err);
            results = interaction::RunInteraction(
                project, [&progress](long done, long total) { progress(done, total); });
        }
        lines = interaction::InteractionReport(project, results);
        if (std::string e = WriteOutputs(a, project, results, lines, out); !e.empty()) {
            err << "cwr-bridge-cli: " << e << '\n';
            return kExitRefused;
        }
    } catch (const std::bad_alloc&) {
        // The project's limits keep a run well within memory; a machine short
        // of it still gets a message, not an abort.
        err << "cwr-bridge-cli: " << a.project << ": not enough memory for the analysis\n";
        return kExitRefused;
    }
    if (!results.converged) {
        err << "cwr-bridge-cli:" << interaction::NonConvergenceText(results.failure) << '\n';
        return kExitNotConverged;
    }
    return interaction::AllChecksMet(results) ? kExitDone : kExitCheckNotMet;
}

}  // namespace cwr::cli
