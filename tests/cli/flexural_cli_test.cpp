// The flexural and resistance-law runs of the built command line, end to end,
// against the reference reports and chart grids.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

// Collects the pieces between separators, so a text without the separator gives one piece and a
// trailing separator gives a trailing empty piece: "a\r\nb\r\n" splits into {"a", "b", ""}.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Holds the names of the folder's direct entries only, without recursing. A set makes two folders
// compare equal whatever order the iterator visits them in.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

// Labels as text, cells as numbers to a relative 1e-12.
void ExpectSameGrid(const std::string& actual, const std::string& expected) {
    // Both grids are split on CR LF, so an actual grid written with bare LF endings comes out as
    // one line and fails the line count against a CR LF reference.
    const auto actualLines = Split(actual, "\r\n");
    const auto expectedLines = Split(expected, "\r\n");
    ASSERT_EQ(actualLines.size(), expectedLines.size());
    for (size_t r = 0; r < expectedLines.size(); ++r) {
        const auto a = Split(actualLines[r], ",");
        const auto e = Split(expectedLines[r], ",");
        ASSERT_EQ(a.size(), e.size()) << "line " << r + 1;
        for (size_t c = 0; c < e.size(); ++c) {
            SCOPED_TRACE("line " + std::to_string(r + 1) + " field " + std::to_string(c + 1));
            // The header row, the label column and any cell the reference leaves empty must match
            // character for character. Only the remaining cells are parsed as numbers.
            if (r == 0 || c == 0 || e[c].empty()) {
                EXPECT_EQ(a[c], e[c]);
                continue;
            }
            const double x = std::stod(a[c]);
            const double y = std::stod(e[c]);
            // The tolerance scales with the larger magnitude but never drops below 1e-12 absolute.
            // Comparing 0 with 5e-13 passes, and 1000 against 1000 + 2e-9 fails.
            EXPECT_LE(std::fabs(x - y), 1e-12 * std::max({std::fabs(x), std::fabs(y), 1.0}))
                << a[c] << " vs " << e[c];
        }
    }
}

struct ReferenceRun {
    const char* subcommand;
    const char* reference;  // NAME.txt and NAME-charts/ in the reference folder
};

const ReferenceRun kRuns[] = {{"flexural", "flexural"}, {"resistance-law", "resistance-law"}};

class FlexuralCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is in the folder name, so the two tests never share a folder. remove_all
        // clears anything an interrupted earlier run left there.
        dir_ = fs::temp_directory_path() /
               ("cwr-flexural-cli-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int RunCli(const std::string& arguments) {
        // stderr goes into the test folder so each run can check that the program printed no
        // diagnostics.
        const std::string command =
            std::string(CWR_CLI_PATH) + " " + arguments + " 2>" + (dir_ / "stderr.txt").string();
        const int raw = std::system(command.c_str());
        // A run ended by a signal maps to -1, which never equals the exit status 0 the tests
        // require.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path dir_;
    const fs::path reference_ = CWR_REFERENCE_DIR;
};

TEST_F(FlexuralCli, ReportAndChartsMatchTheReference) {
    for (const ReferenceRun& run : kRuns) {
        SCOPED_TRACE(run.subcommand);
        const fs::path report = dir_ / (std::string(run.subcommand) + ".txt");
        const fs::path csv = dir_ / (std::string(run.subcommand) + "-charts");
        ASSERT_EQ(RunCli(std::string(run.subcommand) + " --output " + report.string() + " --csv " +
                         csv.string()),
                  0);
        EXPECT_EQ(ReadFile(dir_ / "stderr.txt"), "");
        EXPECT_EQ(ReadFile(report), ReadFile(reference_ / (std::string(run.reference) + ".txt")));
        const fs::path expectedCharts = reference_ / (std::string(run.reference) + "-charts");
        ASSERT_EQ(FileNames(csv), FileNames(expectedCharts));
        for (const auto& name : FileNames(expectedCharts)) {
            SCOPED_TRACE(name);
            ExpectSameGrid(ReadFile(csv / name), ReadFile(expectedCharts / name));
        }
    }
}

TEST_F(FlexuralCli, StdoutCarriesTheSameLines) {
    for (const ReferenceRun& run : kRuns) {
        SCOPED_TRACE(run.subcommand);
        const fs::path out = dir_ / "stdout.txt";
        ASSERT_EQ(RunCli(std::string(run.subcommand) + " >" + out.string()), 0);
        auto expected = Split(ReadFile(reference_ / (std::string(run.reference) + ".txt")), "\r\n");
        // The report file uses CR LF endings, but stdout uses LF. Splitting each on its own ending
        // lets the two be compared line by line.
        auto actual = Split(ReadFile(out), "\n");
        EXPECT_EQ(actual, expected);
    }
}

}  // namespace
