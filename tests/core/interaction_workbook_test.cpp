// The Excel workbook of an interaction run: which sheets a run gets, and,
// read back with openpyxl as a spreadsheet would, the sheets of the actions
// alone and of the rail break's support forces (results filled in by hand),
// the red value of a check not met, and numbers that stay numbers under a
// locale with a decimal comma.
#include "interaction/output/interaction_workbook.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "interaction/output/case_text.h"
#include "interaction/output/interaction_report.h"
#include "interaction_fixtures.h"
#ifdef CWR_HAVE_XLSX
#include <sys/wait.h>
#include <unistd.h>

#include "interaction/output/interaction_xlsx.h"
#endif

namespace cwr::interaction {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> SheetNames(const std::vector<WorkbookSheet>& sheets) {
    std::vector<std::string> names;
    for (const auto& s : sheets) names.push_back(s.name);
    return names;
}

// The single 24 m span at one train position: two supports, a few hundred seats.
struct Run {
    Project project;
    InteractionResults results;
    Run() {
        project = ExampleProject(CWR_EXAMPLES_DIR, "single-span-24m");
        project.settings.positions = {6};
        results = RunInteraction(project);
    }
};

const Run& SingleSpan() {
    static const Run run;
    return run;
}

// The run's results without any action alone, to fill in by hand.
InteractionResults WithoutActionsAlone() {
    InteractionResults r = SingleSpan().results;
    for (auto& s : r.seasons)
        for (auto& g : s.groups) g = {};
    r.railBreak = {};
    return r;
}

TEST(InteractionWorkbook, SheetsFollowWhatRan) {
    InteractionResults r = WithoutActionsAlone();
    ASSERT_TRUE(r.converged);
    const Project& p = SingleSpan().project;
    EXPECT_EQ(SheetNames(InteractionWorkbook(p, r)),
              (std::vector<std::string>{"输入", "夏季包络", "冬季包络", "墩台力", "断轨", "检算"}));
    r.seasons[1].groups[int(ActionGroup::kTraction)].ran = true;
    r.seasons[0].groups[int(ActionGroup::kVertical)].ran = true;
    EXPECT_EQ(SheetNames(InteractionWorkbook(p, r)),
              (std::vector<std::string>{"输入", "夏季包络", "夏季挠曲", "冬季包络", "冬季牵引",
                                        "墩台力", "断轨", "检算"}));
    // A run that did not converge has no numbers: the inputs and the case that failed.
    r.converged = false;
    const auto failed = InteractionWorkbook(p, r);
    ASSERT_EQ(SheetNames(failed), (std::vector<std::string>{"输入", "未收敛"}));
    EXPECT_EQ(failed[1].rows.at(0).at(0).text, NonConvergenceText(r.failure));
}

#ifdef CWR_HAVE_XLSX

struct ReadBack : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("cwr-workbook-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the workbook and has openpyxl compare it with the expected cells;
    // the reader's differences on failure.
    void ExpectCells(const std::vector<WorkbookSheet>& sheets, const nlohmann::json& expected) {
        std::string bytes;
        ASSERT_EQ(XlsxBytes(sheets, bytes), "");
        std::ofstream(dir / "book.xlsx", std::ios::binary) << bytes;
        std::ofstream(dir / "expected.json") << expected.dump();
        const std::string command = std::string(CWR_PYTHON) + " " + CWR_WORKBOOK_READER +
                                    " cells " + (dir / "book.xlsx").string() + " " +
                                    (dir / "expected.json").string() + " >" +
                                    (dir / "out.txt").string() + " 2>&1";
        const int raw = std::system(command.c_str());
        std::ifstream in(dir / "out.txt");
        const std::string out((std::istreambuf_iterator<char>(in)), {});
        if (WIFEXITED(raw) && WEXITSTATUS(raw) == 77) GTEST_SKIP() << out;
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    }
};

nlohmann::json Number(const char* sheet, int row, int col, double v) {
    return {{"sheet", sheet}, {"row", row}, {"col", col}, {"number", v}};
}
nlohmann::json Text(const char* sheet, int row, int col, const std::string& t) {
    return {{"sheet", sheet}, {"row", row}, {"col", col}, {"text", t}};
}

// Braking alone in summer, the temperature alone in winter and the rail
// break's forces, filled in by hand: each lands in its sheet, in MPa and kN,
// with its governing case; the check not met is red and the one met is not.
TEST_F(ReadBack, ActionsAloneRailBreakAndChecks) {
    const Project& p = SingleSpan().project;
    InteractionResults r = WithoutActionsAlone();
    const size_t seats = r.seatX.size();
    GroupResults& braking = r.seasons[0].groups[int(ActionGroup::kBraking)];
    braking.ran = true;
    for (size_t i = 0; i < seats; ++i) {
        braking.railForce.max.push_back(1000.0 * double(i + 1));
        braking.railForce.min.push_back(-250.0 * double(i + 1));
        braking.railForce.maxCase.push_back(0);
        braking.railForce.minCase.push_back(-1);
    }
    braking.supportMax = {{12345, 0, 0}, {0.5, 1, 0}};
    braking.supportMin = {{-678, 0, -1}, {-0.25, 1, -1}};
    GroupResults& cold = r.seasons[1].groups[int(ActionGroup::kTemperature)];
    cold = braking;
    r.railBreak = {true, {43210, -9876}};
    ASSERT_GE(r.checks.size(), 2u);
    r.checks[0].value = r.checks[0].limit * 1.5;
    r.checks[1].value = r.checks[1].limit * 0.5;

    const double mpa = p.rail.area * 1e6;  // N of all rails -> MPa
    const int last = int(seats) + 2;       // a title and a header row above the seats
    const std::string braked = CaseName(r, 0, 0);
    nlohmann::json cells = nlohmann::json::array({
        Text("夏季制动", 2, 3, "最大 σ(MPa)"),
        Text("夏季制动", 2, 7, "最小 F(kN)"),
        Number("夏季制动", 3, 1, r.seatX[0]),
        Number("夏季制动", 3, 3, 1000 / mpa),
        Number("夏季制动", 3, 4, 1.0),
        Text("夏季制动", 3, 5, braked),
        Number("夏季制动", last, 6, -250.0 * double(seats) / mpa),
        Number("夏季制动", last, 7, -0.25 * double(seats)),
        Text("夏季制动", last, 8, "夏季 温度"),
        Number("冬季伸缩", last, 4, double(seats)),
        Text("冬季伸缩", last, 5, CaseName(r, 1, 0)),
        // 墩台力: per season the combination, the train and the temperature (two
        // supports each), then the actions alone.
        Text("墩台力", 9, 2, "制动"),
        Text("墩台力", 9, 3, "A0"),
        Number("墩台力", 9, 5, 12.345),
        Text("墩台力", 9, 6, braked),
        Number("墩台力", 9, 7, -0.678),
        Text("墩台力", 9, 8, "夏季 温度"),
        Number("墩台力", 10, 5, 0.0005),
        Text("墩台力", 17, 1, "冬季"),
        Text("墩台力", 17, 2, "伸缩"),
        Number("墩台力", 18, 7, -0.00025),
        Text("断轨", 6, 3, "墩台力(kN)"),
        Number("断轨", 7, 3, 43.21),
        Number("断轨", 8, 2, r.supportX[1]),
        Number("断轨", 8, 3, -9.876),
    });
    nlohmann::json value = Number("检算", 2, 2, r.checks[0].value);
    value["red"] = true;
    cells.push_back(value);
    value = Number("检算", 3, 2, r.checks[1].value);
    value["red"] = false;
    cells.push_back(value);
    cells.push_back(Text("检算", 2, 6, "不满足"));
    ExpectCells(
        InteractionWorkbook(p, r),
        {{"sheets",
          {"输入", "夏季包络", "夏季制动", "冬季包络", "冬季伸缩", "墩台力", "断轨", "检算"}},
         {"cells", cells}});
}

// The desktop program runs under the user's locale; one with a decimal comma
// must not turn the sheets' numbers into "1,5".
TEST_F(ReadBack, NumbersStayNumbersUnderADecimalComma) {
    const std::string make =
        "localedef -c -i de_DE -f UTF-8 \"" + (dir / "de_DE.UTF-8").string() + "\" >/dev/null 2>&1";
    [[maybe_unused]] const int made = std::system(make.c_str());
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "de_DE.UTF-8 could not be made with localedef (Debian package locales)";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    WorkbookSheet sheet{"数",
                        {{WorkbookCell::Number(1.5), WorkbookCell::Number(-1234.5678, false)}}};
    ExpectCells({sheet}, {{"cells", {Number("数", 1, 1, 1.5), Number("数", 1, 2, -1234.5678)}}});
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_STREQ(printed, "1,5") << "the locale has no decimal comma: the test shows nothing";
}

#endif

}  // namespace
}  // namespace cwr::interaction
