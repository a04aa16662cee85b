// The three expansion studies end to end through the built command line:
// reports byte for byte and chart grids to 1e-12 against the reference runs,
// exit status 3 with the report when a case does not converge.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

// Only the exit status and stderr are kept. The report and grids are read back from their files.
struct CliRun {
    int status;
    std::string err;
};

class ExpansionCli : public ::testing::Test {
  protected:
    // The gtest random seed and the test name form the folder name. remove_all clears anything an
    // earlier run left.
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("expansion_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the CLI with the arguments, the report to report.txt and the grids into csv/.
    CliRun RunCli(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = std::string("\"") + CWR_CLI_PATH + "\" " + args + " -o \"" +
                                    (dir_ / "report.txt").string() + "\" --csv \"" +
                                    (dir_ / "csv").string() + "\" 2>\"" + err.string() + "\"";
        const int raw = std::system(command.c_str());
        return {WEXITSTATUS(raw), ReadFile(err)};
    }
    std::string Report() const { return ReadFile(dir_ / "report.txt"); }
    fs::path Csv() const { return dir_ / "csv"; }

    fs::path dir_;
};

// Rows split only on CR LF, so a bare LF stays inside a cell. Cells split on every comma, so
// "1,,2" gives three cells and a trailing comma adds an empty last cell. Trace: "1,2\r\n3\r\n"
// gives [["1","2"],["3"]]. After the last CR LF, start equals size, so no empty row is added, and
// empty text gives no rows.
std::vector<std::vector<std::string>> CsvCells(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> cells;
        size_t from = 0;
        while (true) {
            const size_t comma = line.find(',', from);
            // When no comma is left, comma is npos and substr takes the rest of the line.
            cells.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        rows.push_back(cells);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return rows;
}

// Cells that differ as text must be numbers within a relative 1e-12.
void ExpectSameGrid(const fs::path& ours, const fs::path& reference) {
    SCOPED_TRACE(reference.filename().string());
    ASSERT_TRUE(fs::exists(ours));
    const auto a = CsvCells(ReadFile(ours));
    const auto b = CsvCells(ReadFile(reference));
    ASSERT_EQ(a.size(), b.size());
    for (size_t r = 0; r < a.size(); ++r) {
        ASSERT_EQ(a[r].size(), b[r].size()) << "row " << r;
        for (size_t c = 0; c < a[r].size(); ++c) {
            if (a[r][c] == b[r][c]) continue;
            char* endA = nullptr;
            char* endB = nullptr;
            const double x = std::strtod(a[r][c].c_str(), &endA);
            const double y = std::strtod(b[r][c].c_str(), &endB);
            // An end pointer at '\0' means strtod consumed the whole cell. An empty cell would
            // also leave the pointer there, so it is rejected explicitly.
            ASSERT_TRUE(*endA == '\0' && *endB == '\0' && !a[r][c].empty())
                << "row " << r << " column " << c << ": " << a[r][c] << " vs " << b[r][c];
            EXPECT_LE(std::fabs(x - y), 1e-12 * std::fabs(y)) << "row " << r << " column " << c;
        }
    }
}

struct ReferenceRun {
    const char* name;
    const char* args;
};

// Each name serves as the stem of the reference report file name.txt and of the folder
// name-charts.
const ReferenceRun kReferenceRuns[] = {
    {"span-count-16000-spans-5-3", "span-count --total-length 16000 --spans 5,3"},
    {"span-length-5-spans-4000-1200", "span-length --span-count 5 --total-lengths 4000,1200"},
    {"bearing-layout-3200-layouts-1-2-3", "bearing-layout --total-length 3200 --layouts 1,2,3"},
};

TEST_F(ExpansionCli, ReportsAndChartGridsMatchTheReferenceRuns) {
    for (const auto& run : kReferenceRuns) {
        SCOPED_TRACE(run.name);
        // The grid folder is cleared before each run so that file existence reflects only this
        // run. report.txt is simply overwritten.
        fs::remove_all(Csv());
        const CliRun result = RunCli(run.args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const fs::path reference = fs::path(CWR_REFERENCE_DIR);
        EXPECT_EQ(Report(), ReadFile(reference / (std::string(run.name) + ".txt")));
        const fs::path charts = reference / (std::string(run.name) + "-charts");
        for (const char* grid : {"case-force.csv", "case-displacement.csv",
                                 "compare-rail-force.csv", "compare-pier-force.csv"}) {
            // A grid the run does not touch has no file, here as there.
            EXPECT_EQ(fs::exists(Csv() / grid), fs::exists(charts / grid)) << grid;
            if (fs::exists(charts / grid)) ExpectSameGrid(Csv() / grid, charts / grid);
        }
    }
}

// With one span, the 12000 case does not converge and the 4000 case does. The run exits 3 with a
// one-line message, yet the report still carries the non-converged case, and the 4000 row and the
// comparison grid are still written.
TEST_F(ExpansionCli, ANonConvergedCaseStillWritesTheReportAndExitsWith3) {
    const CliRun result = RunCli("span-length --span-count 1 --total-lengths 12000,4000");
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err.rfind("cwr-bridge-cli: ", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    const std::string report = Report();
    EXPECT_NE(report.find(" 总跨长 12000：伸缩区长度计算不收敛，本算例其余结果从略\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("\r\n 12000     未收敛\r\n"), std::string::npos);
    // The 4000 cm case is computed and compared.
    EXPECT_NE(report.find("\r\n 4000      "), std::string::npos);
    EXPECT_EQ(CsvCells(ReadFile(Csv() / "compare-rail-force.csv")).size(), 2u);
}

// Each run must exit 0, and its report must hold neither the non-convergence marker nor "NaN".
// "6999 --spans 1" sits just below the 7000 cm one-span limit.
TEST_F(ExpansionCli, InputsBeyondTheDialogCompute) {
    for (const char* args : {"span-count --total-length 16000 --spans 12",
                             "span-length --span-count 5 --total-lengths 5000",
                             "span-count --total-length 6999 --spans 1",
                             "bearing-layout --total-length 5000 --layouts 3"}) {
        SCOPED_TRACE(args);
        const CliRun result = RunCli(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Report().find("不收敛"), std::string::npos);
        EXPECT_EQ(Report().find("NaN"), std::string::npos);
    }
}

// RunCli always passes -o, so an absent report.txt shows the refusal came before any output was
// written.
TEST_F(ExpansionCli, RefusedInputsComputeNothing) {
    for (const char* args : {"span-count --total-length 7000 --spans 3,1",
                             "bearing-layout --total-length 3200 --layouts 2,4",
                             "span-length --span-count 0 --total-lengths 4000",
                             "span-count --total-length -1 --spans 3"}) {
        SCOPED_TRACE(args);
        const CliRun result = RunCli(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_FALSE(fs::exists(dir_ / "report.txt"));
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    // 7000 with one span is refused with the one-span message, while 6999 computes in the test
    // above.
    EXPECT_NE(RunCli("span-count --total-length 7000 --spans 1").err.find("桥过长，不宜选一跨"),
              std::string::npos);
}

}  // namespace
