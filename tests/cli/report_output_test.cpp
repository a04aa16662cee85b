// The chart grids the command line writes with --csv: only the grids a run
// filled, and never a grid an earlier run left in the same folder.
#include "report_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "cli_test_support.h"

namespace cwr::cli {
namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

// Each test gets its own empty folder under the system temp directory, named with a random number
// and the test's name, and removes it afterwards.
class ReportOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cwr-out-" + std::to_string(std::random_device{}()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first means a leftover folder of the same name still starts empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// A session whose run filled the case-force grid only.
struct OneGridRun {
    LineReportSink sink;
    WindowActions window;
    Session session{sink, window};
    // Only caseForce is set; every other grid keeps the Session's default, so the writer must skip
    // it.
    OneGridRun() {
        session.caseForce = ChartGrid();
        session.caseForce.SetRowCount(1);
        session.caseForce.SetColumnCount(2);
        session.caseForce.SetColumn(1);
        session.caseForce.SetColumnLabel("5");
    }
};

TEST_F(ReportOutput, CsvFilesOnlyForTheGridsARunFilled) {
    OneGridRun run;
    const fs::path out = dir_ / "charts" / "nested";
    // An empty string means success; the nested folders did not exist and are created by the
    // writer.
    ASSERT_EQ(WriteChartCsvFiles(out.string(), run.session), "");
    // One row and two columns give three comma-separated fields per line with CRLF endings; the
    // one row has no values.
    EXPECT_EQ(ReadFile(out / "case-force.csv"), ",5,\r\n,,\r\n");
    EXPECT_FALSE(fs::exists(out / "case-displacement.csv"));
    EXPECT_FALSE(fs::exists(out / "compare-rail-force.csv"));

    std::ofstream(dir_ / "plain-file") << "x";
    // A target that is a plain file comes back as a non-empty error.
    EXPECT_NE(WriteChartCsvFiles((dir_ / "plain-file").string(), run.session), "");
}

TEST_F(ReportOutput, GridsOfAnEarlierRunAreRemovedOtherFilesKept) {
    // Three names the writer owns, plus one it does not.
    for (const char* name :
         {"case-displacement.csv", "compare-rail-force.csv", "compare-pier-force.csv", "notes.csv"})
        std::ofstream(dir_ / name) << "an earlier run";
    OneGridRun run;
    // Writing removes the owned grids this run left unfilled.
    ASSERT_EQ(WriteChartCsvFiles(dir_.string(), run.session), "");
    EXPECT_EQ(ReadFile(dir_ / "case-force.csv"), ",5,\r\n,,\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "case-displacement.csv"));
    EXPECT_FALSE(fs::exists(dir_ / "compare-rail-force.csv"));
    EXPECT_FALSE(fs::exists(dir_ / "compare-pier-force.csv"));
    EXPECT_TRUE(fs::exists(dir_ / "notes.csv")) << "a file this program does not write stays";
}

}  // namespace
}  // namespace cwr::cli
