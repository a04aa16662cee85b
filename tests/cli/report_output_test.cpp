// Files the command line writes: the report replaced whole or not at all, and the chart CSVs.
#include "report_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_test_support.h"

namespace cwr::cli {
namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

class ReportOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cwr-out-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ReportOutput, ReportIsWrittenByteForByteWithCrLf) {
    LineReportSink sink;
    sink.AppendLine(" 温差      总跨长");
    sink.AppendLine("      ");
    const fs::path target = dir_ / "桥上无缝线路.txt";
    ASSERT_EQ(WriteFileAtomically(target.string(), sink.Text()), "");
    EXPECT_EQ(ReadFile(target), " 温差      总跨长\r\n      \r\n");
}

TEST_F(ReportOutput, ReplacesAnExistingFileWholeAndLeavesNoTemporary) {
    const fs::path target = dir_ / "report.txt";
    std::ofstream(target) << "an older and much longer report text\r\n";
    ASSERT_EQ(WriteFileAtomically(target.string(), "new\r\n"), "");
    EXPECT_EQ(ReadFile(target), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ReportOutput, AFailedWriteReportsAndLeavesTheTargetAlone) {
    const fs::path missing = dir_ / "no-such-folder" / "report.txt";
    EXPECT_NE(WriteFileAtomically(missing.string(), "x"), "");
    EXPECT_FALSE(fs::exists(missing));

    const fs::path folder = dir_ / "a-folder";
    fs::create_directories(folder / "inside");
    EXPECT_NE(WriteFileAtomically(folder.string(), "x"), "");
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_FALSE(fs::exists(dir_ / "a-folder.tmp~"));
}

TEST_F(ReportOutput, CsvFilesOnlyForTheGridsARunFilled) {
    LineReportSink sink;
    WindowActions window;
    Session session(sink, window);
    session.caseForce = ChartGrid();
    session.caseForce.SetRowCount(1);
    session.caseForce.SetColumnCount(2);
    session.caseForce.SetColumn(1);
    session.caseForce.SetColumnLabel("5");
    const fs::path out = dir_ / "charts" / "nested";
    ASSERT_EQ(WriteChartCsvFiles(out.string(), session), "");
    EXPECT_EQ(ReadFile(out / "case-force.csv"), ",5,\r\n,,\r\n");
    EXPECT_FALSE(fs::exists(out / "case-displacement.csv"));
    EXPECT_FALSE(fs::exists(out / "compare-rail-force.csv"));

    std::ofstream(dir_ / "plain-file") << "x";
    EXPECT_NE(WriteChartCsvFiles((dir_ / "plain-file").string(), session), "");
}

}  // namespace
}  // namespace cwr::cli
