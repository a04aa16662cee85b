#include "interaction_command.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "interaction/interaction_pdf.h"
#include "interaction/interaction_report.h"
#include "interaction/project_file.h"
#include "report/report_writer.h"
#include "report_output.h"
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
};

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return bool(in) || in.eof();
}

std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// Writes what was asked for; returns an error text, empty on success.
std::string WriteOutputs(const InteractionArgs& a, const interaction::Project& p,
                         const interaction::InteractionResults& r,
                         const std::vector<std::string>& lines, std::ostream& out) {
    if (a.outputPath.empty()) {
        for (const auto& line : lines) out << line << '\n';
    } else if (std::string e = WriteFileAtomically(a.outputPath, ReportText(lines)); !e.empty()) {
        return "--output: " + e;
    }
    if (!a.csvDir.empty() && r.converged) {
        std::error_code ec;
        std::filesystem::create_directories(a.csvDir, ec);
        for (const auto& [name, text] : interaction::InteractionCsv(p, r))
            if (std::string e =
                    WriteFileAtomically((std::filesystem::path(a.csvDir) / name).string(), text);
                !e.empty())
                return "--csv: " + e;
    }
    if (!a.jsonPath.empty())
        if (std::string e = WriteFileAtomically(a.jsonPath, interaction::InteractionJson(p, r));
            !e.empty())
            return "--json: " + e;
    if (!a.pdfPath.empty())
        if (std::string e =
                WriteFileAtomically(a.pdfPath, interaction::RenderInteractionPdf(p, r, lines));
            !e.empty())
            return "--pdf: " + e;
    return {};
}

// A progress line on stderr once a run has taken more than a second.
class ProgressLine {
  public:
    explicit ProgressLine(std::ostream& err) : err_(err), start_(Clock::now()) {}
    void operator()(long done, long total) {
        const auto now = Clock::now();
        if (now - start_ < std::chrono::seconds(1)) return;
        if (shown_ && now - last_ < std::chrono::milliseconds(200) && done < total) return;
        last_ = now;
        shown_ = true;
        err_ << "\rcwr-bridge-cli: 计算中 " << done << "/" << total << " 工况 ("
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "cwr-bridge-cli: interaction: " << e.what() << '\n';
        return kExitRefused;
    }
    std::string text;
    if (!ReadText(a.project, text)) {
        err << "cwr-bridge-cli: cannot read " << a.project << '\n';
        return kExitRefused;
    }
    interaction::Project project;
    interaction::ProjectFileError error;
    if (!interaction::ReadProject(text, project, error)) {
        err << "cwr-bridge-cli: " << a.project << ": " << error.Text() << '\n';
        return kExitRefused;
    }
    interaction::InteractionResults results;
    {
        ProgressLine progress(err);
        results = interaction::RunInteraction(
            project, [&progress](long done, long total) { progress(done, total); });
    }
    const auto lines = interaction::InteractionReport(project, results);
    if (std::string e = WriteOutputs(a, project, results, lines, out); !e.empty()) {
        err << "cwr-bridge-cli: " << e << '\n';
        return kExitRefused;
    }
    if (!results.converged) {
        err << "cwr-bridge-cli:" << interaction::NonConvergenceText(results.failure) << '\n';
        return kExitNotConverged;
    }
    return interaction::AllChecksMet(results) ? kExitDone : kExitCheckNotMet;
}

}  // namespace cwr::cli
