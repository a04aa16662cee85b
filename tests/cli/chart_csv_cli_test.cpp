// The chart grids the command line writes hold the run's cases only: after
// bearing layouts 2 and 3 the columns of layout 1 are empty cells, and the
// columns of layouts 2 and 3 are those of the run of all three layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace cwr {
namespace {

namespace fs = std::filesystem;
using clitest::ReadFile;
using clitest::RunWith;

// The cells of a CSV file, line by line (lines end in CR LF).
std::vector<std::vector<std::string>> Cells(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

TEST(ChartCsvCli, LayoutsNotRunLeaveTheirColumnsEmpty) {
    const fs::path dir = fs::temp_directory_path() / "chart_csv_cli_layouts_2_3";
    fs::remove_all(dir);
    const auto run = RunWith(
        {"bearing-layout", "--total-length", "3200", "--layouts", "2,3", "--csv", dir.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const fs::path reference =
        fs::path(CWR_REFERENCE_DIR) / "bearing-layout-3200-layouts-1-2-3-charts";
    for (const char* name : {"case-force.csv", "case-displacement.csv"}) {
        SCOPED_TRACE(name);
        const auto written = Cells(ReadFile(dir / name));
        const auto all = Cells(ReadFile(reference / name));
        ASSERT_EQ(written.size(), all.size());
        for (size_t row = 0; row < written.size(); ++row) {
            ASSERT_EQ(written[row].size(), 7u) << "row " << row;
            EXPECT_EQ(written[row][1], "") << "row " << row;
            EXPECT_EQ(written[row][2], "") << "row " << row;
            for (size_t column = 3; column < 7; ++column)
                EXPECT_EQ(written[row][column], all[row][column]) << row << "," << column;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "compare-rail-force.csv"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cwr
