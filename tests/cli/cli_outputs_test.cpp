// Where the command line's output goes, through the built program: a failed
// write is never reported as success, outputs that clash are refused before
// anything is computed, path errors name the option, the path and the
// system's reason, and a chart folder never mixes two runs.
#ifdef _WIN32
#include <gtest/gtest.h>

// On Windows the suite reduces to this one skipped test, so the run shows why nothing was checked.
TEST(CliOutputs, NeedsPosix) {
    GTEST_SKIP() << "links, fifos, device nodes and shell redirections are POSIX's";
}
#else
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

// Each test gets a fresh, empty directory and runs the built program inside it. Relative paths in
// the arguments, such as "d" or "charts", therefore land in that directory.
class CliOutputs : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep parallel test processes, and different tests, out
        // of each other's folders. remove_all then clears anything left by an interrupted earlier
        // run.
        dir_ = fs::temp_directory_path() /
               ("cwr-outputs-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the built program in dir_ with args and shell redirections; stderr to err.txt.
    int Run(const std::string& args) {
        // args is pasted unquoted, so it can carry its own redirections such as ">/dev/full" or
        // ">&-". The stderr redirection comes after them, so err.txt is written in dir_ for every
        // run.
        return Shell("cd \"" + dir_.string() + "\" && \"" + CWR_CLI_PATH + "\" " + args + " 2>\"" +
                     (dir_ / "err.txt").string() + "\"");
    }
    std::string Err() const { return ReadFile(dir_ / "err.txt"); }
    // Lists only direct children, sorted so comparisons with literal vectors do not depend on the
    // order of directory iteration.
    std::vector<std::string> Entries(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Checks that err starts with the program prefix, holds exactly one newline at its end, and
// contains part.
void ExpectOneLine(const std::string& err, const std::string& part) {
    EXPECT_EQ(err.rfind("cwr-bridge-cli: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_NE(err.find(part), std::string::npos) << err;
}

TEST_F(CliOutputs, AFailedWriteToStandardOutputIsStatus2WithOneLine) {
    // Every write to /dev/full fails with ENOSPC. Systems without it cannot run this test.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    // Each run pairs shell arguments with the system's reason text, which must follow "cannot
    // write to standard output: " in the message.
    const struct {
        const char* args;
        const char* reason;
    } runs[] = {
        {"flexural >/dev/full", "No space left on device"},
        {"--help >/dev/full", "No space left on device"},
        {"span-count --help >/dev/full", "No space left on device"},
        {"--version >/dev/full", "No space left on device"},
        // A run that would exit 3 with its report on stdout has written nothing.
        {"span-length --span-count 1 --total-lengths 12000 >/dev/full", "No space left on device"},
        {"flexural >&-", "Bad file descriptor"},
        {"resistance-law --csv charts >/dev/full", "No space left on device"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args);
        EXPECT_EQ(Run(run.args), 2);
        ExpectOneLine(Err(), std::string("cannot write to standard output: ") + run.reason);
    }
    // Only the resistance-law run asks for --csv charts. All runs share dir_, so one check after
    // the loop covers it.
    EXPECT_FALSE(fs::exists(dir_ / "charts")) << "no file is written after stdout failed";
}

// Two outputs naming the same file, or a file the chart folder would hold, must be refused with
// status 2 before any study output appears.
TEST_F(CliOutputs, ClashingOutputsAreRefusedBeforeComputing) {
    fs::create_directories(dir_ / "d");
    // The link points at r, which never exists. The clash with --output link-to-r must therefore
    // be found through a link whose target is missing.
    fs::create_symlink("r", dir_ / "link-to-r");
    const struct {
        const char* args;
        const char* named;
    } clashes[] = {
        {"flexural -o r --pdf r", "--pdf r: clashes with --output r"},
        {"flexural -o ./d/../r --pdf r", "--pdf r: clashes with --output ./d/../r"},
        {"flexural -o link-to-r --pdf r", "--pdf r: clashes with --output link-to-r"},
        {"flexural --pdf d/case-force.csv --csv d",
         "--pdf d/case-force.csv: clashes with --csv d (case-force.csv)"},
        {"resistance-law -o d/compare-pier-force.csv --csv d/",
         "--output d/compare-pier-force.csv"},
        {"flexural -o d --csv d", "--output d: clashes with --csv d"},
        {"flexural --pdf x --csv x/charts", "--pdf x: clashes with --csv x/charts"},
    };
    for (const auto& clash : clashes) {
        SCOPED_TRACE(clash.args);
        // Stdout goes to out.txt so that its emptiness can show no report was printed.
        EXPECT_EQ(Run(std::string(clash.args) + " >out.txt"), 2);
        ExpectOneLine(Err(), clash.named);
        EXPECT_EQ(ReadFile(dir_ / "out.txt"), "") << "nothing computed";
        // After each refusal the folder holds only the prepared entries and the two capture files.
        // Because every case shares dir_, this also shows no earlier case left a file behind.
        EXPECT_EQ(Entries(dir_),
                  (std::vector<std::string>{"d", "err.txt", "link-to-r", "out.txt"}));
        EXPECT_TRUE(Entries(dir_ / "d").empty());
    }
    // A report inside the chart folder under a name of its own is no clash,
    // nor under a name only the interaction command writes there.
    EXPECT_EQ(Run("flexural -o d/report.txt --csv d"), 0) << Err();
    EXPECT_TRUE(fs::exists(dir_ / "d" / "report.txt"));
    // The written file must equal the reference flexural report byte for byte, so the chart run
    // did not replace a file it does not own.
    EXPECT_EQ(Run("flexural -o d/rail-stress.csv --csv d"), 0) << Err();
    EXPECT_EQ(ReadFile(dir_ / "d" / "rail-stress.csv"),
              ReadFile(fs::path(CWR_REFERENCE_DIR) / "flexural.txt"));
}

// Stdout must stay empty and r.txt must never appear. Together these show the refusal came before
// the study computed or wrote anything.
TEST_F(CliOutputs, AnOutputThatCannotBeWrittenIsRefusedBeforeTheStudyRuns) {
    std::ofstream(dir_ / "plain") << "x";
    // A directory named like a chart grid, so "--csv d" has something it cannot replace.
    fs::create_directories(dir_ / "d" / "case-force.csv");
    // The two links point at each other, so following loop-a fails with too many levels of
    // symbolic links.
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    const struct {
        const char* args;
        const char* message;
    } runs[] = {
        // Without -o the report would be on stdout before the PDF was tried.
        {"flexural --pdf d", "--pdf d: cannot replace d: it is a directory, not a regular file"},
        {"span-count --total-length 16000 --spans 5,3 --pdf /dev/null",
         "--pdf /dev/null: cannot replace /dev/null: it is a device"},
        {"resistance-law --csv plain/charts",
         "--csv plain/charts: cannot create the folder plain/charts: Not a directory"},
        {"flexural --csv d",
         "--csv d: cannot replace d/case-force.csv: it is a directory, not a regular file"},
        {"bearing-layout --total-length 3200 --layouts 1 -o r.txt --pdf loop-a",
         "--pdf loop-a: cannot follow the link loop-a: Too many levels of symbolic links"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args);
        EXPECT_EQ(Run(std::string(run.args) + " >out.txt"), 2);
        ExpectOneLine(Err(), run.message);
        EXPECT_EQ(ReadFile(dir_ / "out.txt"), "") << "nothing computed";
        // Only the loop-a run names -o r.txt. Checking after every run is harmless for the others.
        EXPECT_FALSE(fs::exists(dir_ / "r.txt")) << "no output written before the refusal";
    }
}

// Each message must carry the option, the path as typed and the system's reason. For "--csv plain"
// only the prefix is pinned.
TEST_F(CliOutputs, PathErrorsNameTheOptionThePathAndTheReason) {
    std::ofstream(dir_ / "plain") << "x";
    const struct {
        const char* args;
        const char* message;
    } runs[] = {
        {"flexural -o nodir/sub/x.txt",
         "--output nodir/sub/x.txt: cannot create a file in nodir/sub: No such file or directory"},
        {"flexural --pdf plain/x.pdf",
         "--pdf plain/x.pdf: cannot examine plain/x.pdf: Not a directory"},
        {"flexural --csv plain", "--csv plain: "},
        {"flexural -o .", "--output .: cannot replace .: it is a directory, not a regular file"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args);
        // Stdout is discarded because only the stderr message matters here.
        EXPECT_EQ(Run(std::string(run.args) + " >/dev/null"), 2);
        ExpectOneLine(Err(), run.message);
    }
}

// Flexural fills the folder with four grids first. The bearing-layout run into the same folder
// must then leave exactly the reference set of names, so any file from the first run must be gone.
TEST_F(CliOutputs, AChartFolderHoldsOnlyTheGridsOfTheLastRun) {
    ASSERT_EQ(Run("flexural --csv charts >/dev/null"), 0) << Err();
    EXPECT_EQ(Entries(dir_ / "charts").size(), 4u);
    ASSERT_EQ(Run("bearing-layout --total-length 3200 --layouts 1,2,3 --csv charts >/dev/null"), 0)
        << Err();
    EXPECT_EQ(Entries(dir_ / "charts"),
              Entries(fs::path(CWR_REFERENCE_DIR) / "bearing-layout-3200-layouts-1-2-3-charts"));
}

}  // namespace
#endif
