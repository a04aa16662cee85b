// cwr-bridge-cli interaction with hostile paths, through the built program:
// no output may replace the project, the --csv folder's clash check knows the
// files the interaction writes, every output that cannot be written and every
// project that cannot be read is refused at once (before the analysis and its
// progress line), with the system's reason.
#ifdef _WIN32
#include <gtest/gtest.h>

// Every case here relies on symlinks, fifos, device files or a POSIX shell, so Windows only
// records a skip.
TEST(InteractionOutputs, NeedsPosix) {
    GTEST_SKIP() << "links, fifos, device nodes and shell redirections are POSIX's";
}
#else
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(CWR_REFERENCE_DIR) / ".." / ".." / "examples";

class InteractionOutputs : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and different tests out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("cwr-interaction-outputs-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // D serves as the --csv folder in most cases.
        fs::create_directories(dir_ / "D");
        // The single span at a train step of 5 cm with a sleeper every
        // 0.25 m: 90 thousand solves planned, some 28 thousand made (the
        // positions between two sleepers repeat each other's braking and
        // traction alone), seconds of work with a progress line, so a
        // refusal after the analysis shows.
        std::string text = ReadFile(kExamples / "single-span-24m.json");
        // 13 is the length of "\"version\": 1,", so the replacement puts the analysis object right
        // after the version key and keeps the rest of the example unchanged.
        text.replace(text.find("\"version\": 1,"), 13,
                     "\"version\": 1,\n  \"analysis\": {\"position_step_m\": 0.05, "
                     "\"seat_spacing_m\": 0.25},");
        std::ofstream(dir_ / "p.json", std::ios::binary) << text;
        // D/reactions.csv holds the project text. This lets it be given as a project whose name
        // coincides with a table the CSV output writes.
        std::ofstream(dir_ / "D" / "reactions.csv", std::ios::binary) << text;
        // The text is kept so that, after each refused run, the test can check that the project
        // files still hold exactly these bytes.
        project_ = text;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the built program in dir_ with args and shell redirections; stderr to err.txt.
    int Run(const std::string& args) {
        // The command runs from dir_, so relative paths in args resolve there. Callers append
        // their own stdout redirection, while stderr always lands in err.txt.
        return Shell("cd \"" + dir_.string() + "\" && \"" + CWR_CLI_PATH + "\" " + args + " 2>\"" +
                     (dir_ / "err.txt").string() + "\"");
    }
    std::string Err() const { return ReadFile(dir_ / "err.txt"); }

    fs::path dir_;
    std::string project_;
};

// Refused at once: status 2, the one line, no progress line, nothing on stdout.
void ExpectRefusedAtOnce(int status, const std::string& err, const std::string& out,
                         const std::string& part) {
    EXPECT_EQ(status, 2);
    // rfind at position 0 is a prefix test: the message must start with the program's name.
    EXPECT_EQ(err.rfind("cwr-bridge-cli: ", 0), 0u) << err;
    // The only newline must be the last character, so the refusal is exactly one line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_NE(err.find(part), std::string::npos) << err;
    // The progress line's word would appear if the output was checked only after the analysis had
    // begun.
    EXPECT_EQ(err.find("计算中"), std::string::npos) << "refused only after the analysis";
    EXPECT_EQ(out, "") << "nothing computed";
}

// The progress line counts solves, named as such, and ends at the report's
// 求解次数; the report's train cases per season are another count.
TEST_F(InteractionOutputs, TheProgressLineCountsTheReportsSolves) {
    const int status = Run("interaction p.json >out.txt");
    ASSERT_TRUE(status == 0 || status == 1) << Err();  // 1: a check is not met
    const std::string report = ReadFile(dir_ / "out.txt");
    const size_t at = report.find("求解次数 ");
    ASSERT_NE(at, std::string::npos) << report;
    // "求解次数 " is four three-byte UTF-8 characters plus a space, 13 bytes in all, so the substring
    // starts at the count. stol stops at the first non-digit, and to_string gives the bare number
    // back for matching.
    const std::string solves = std::to_string(std::stol(report.substr(at + 13)));
    const std::string err = Err();
    // The progress line must end at the full count, reached at 100%, matching the report's figure.
    EXPECT_NE(err.find(" " + solves + "/" + solves + " 次求解 (100%)"), std::string::npos) << err;
    // The progress line must never name train cases, since those are a different count.
    EXPECT_EQ(err.find("工况"), std::string::npos) << err;
}

TEST_F(InteractionOutputs, NoOutputReplacesTheProjectByPathLinkOrHardLink) {
    // The relative target resolves against the link's own folder, so link.json points at p.json.
    fs::create_symlink("p.json", dir_ / "link.json");
    // A hard link has its own name but the same file, so only a check of file identity, not of
    // path text, can tell that hard.json is the project.
    fs::create_hard_link(dir_ / "p.json", dir_ / "hard.json");
    const struct {
        const char* args;
        const char* named;
    } runs[] = {
        {"interaction p.json -o p.json", "--output p.json: names the project file p.json"},
        {"interaction p.json --pdf link.json", "--pdf link.json: names the project file p.json"},
        {"interaction p.json --json hard.json", "--json hard.json: names the project file p.json"},
        {"interaction link.json -o ./D/../p.json", "--output ./D/../p.json: names the project"},
        {"interaction D/reactions.csv --csv D",
         "--csv D (reactions.csv): names the project file D/reactions.csv"},
        {"interaction hard.json --csv p.json", "--csv p.json: names the project file hard.json"},
#ifdef CWR_HAVE_XLSX
        {"interaction p.json --xlsx p.json", "--xlsx p.json: names the project file p.json"},
        {"interaction p.json --xlsx link.json", "--xlsx link.json: names the project file p.json"},
        {"interaction hard.json --xlsx ./D/../p.json",
         "--xlsx ./D/../p.json: names the project file hard.json"},
#endif
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args);
        const int status = Run(std::string(run.args) + " >out.txt");
        ExpectRefusedAtOnce(status, Err(), ReadFile(dir_ / "out.txt"), run.named);
        // After every refusal, both project copies keep their bytes. p.json must still be a
        // regular file, not one replaced by a link.
        EXPECT_EQ(ReadFile(dir_ / "p.json"), project_);
        EXPECT_EQ(ReadFile(dir_ / "D" / "reactions.csv"), project_);
        EXPECT_EQ(fs::symlink_status(dir_ / "p.json").type(), fs::file_type::regular);
    }
}

TEST_F(InteractionOutputs, TheCsvFolderClashesWithTheFilesTheInteractionWrites) {
    const struct {
        const char* args;
        const char* named;
    } clashes[] = {
        {"interaction p.json --csv D -o D/rail-stress.csv",
         "--output D/rail-stress.csv: clashes with --csv D (rail-stress.csv)"},
        {"interaction p.json --json D/./reactions.csv --csv D/",
         "--json D/./reactions.csv: clashes with --csv D/ (reactions.csv)"},
        {"interaction p.json --csv D --pdf D/rail-displacement.csv",
         "--pdf D/rail-displacement.csv: clashes with --csv D (rail-displacement.csv)"},
        {"interaction p.json --json r.json --pdf r.json",
         "--pdf r.json: clashes with --json r.json"},
        {"interaction p.json --json D --csv D", "--json D: clashes with --csv D"},
#ifdef CWR_HAVE_XLSX
        {"interaction p.json --pdf r.xlsx --xlsx r.xlsx",
         "--xlsx r.xlsx: clashes with --pdf r.xlsx"},
        {"interaction p.json --csv D --xlsx D/reactions.csv",
         "--xlsx D/reactions.csv: clashes with --csv D (reactions.csv)"},
#endif
    };
    for (const auto& clash : clashes) {
        SCOPED_TRACE(clash.args);
        const int status = Run(std::string(clash.args) + " >out.txt");
        ExpectRefusedAtOnce(status, Err(), ReadFile(dir_ / "out.txt"), clash.named);
        // Neither a table nor r.json may exist, which shows that the clash was found before
        // anything was written.
        EXPECT_FALSE(fs::exists(dir_ / "D" / "rail-stress.csv"));
        EXPECT_FALSE(fs::exists(dir_ / "r.json"));
    }
}

TEST_F(InteractionOutputs, AStudyGridNameInTheCsvFolderIsNoClashForTheInteraction) {
    const std::string example = (kExamples / "single-span-24m.json").string();
    // The single span's rail-break gap check is not met: exit status 1.
    ASSERT_EQ(Run("interaction \"" + example + "\" -o D/case-force.csv --csv D"), 1) << Err();
    // A name used only by the study grids does not clash with this command's tables. The report
    // written under that name is exactly the pinned one.
    EXPECT_EQ(ReadFile(dir_ / "D" / "case-force.csv"),
              ReadFile(fs::path(CWR_REFERENCE_DIR) / ".." / "interaction-reference" /
                       "single-span-24m.txt"));
    EXPECT_EQ(ReadFile(dir_ / "D" / "rail-stress.csv").rfind("x_m,deck,", 0), 0u);
}

TEST_F(InteractionOutputs, AnOutputThatCannotBeWrittenIsRefusedBeforeTheAnalysis) {
    // These are targets that cannot take a file: a regular file used as a parent folder, a fifo, a
    // folder named like a table, and two symlinks pointing at each other.
    std::ofstream(dir_ / "plain") << "x";
    mkfifo((dir_ / "fifo").c_str(), 0644);
    fs::create_directories(dir_ / "E" / "reactions.csv");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    const struct {
        const char* args;
        const char* message;
    } runs[] = {
        {"-o D", "--output D: cannot replace D: it is a directory, not a regular file"},
        {"--pdf /dev/null",
         "--pdf /dev/null: cannot replace /dev/null: it is a device, not a regular file"},
        {"--json fifo", "--json fifo: cannot replace fifo: it is a fifo, not a regular file"},
        {"-o loop-a", "--output loop-a: cannot follow the link loop-a: Too many levels"},
        {"--pdf no/such/r.pdf",
         "--pdf no/such/r.pdf: cannot create a file in no/such: No such file or directory"},
        {"--json plain/r.json",
         "--json plain/r.json: cannot examine plain/r.json: Not a directory"},
        {"--csv plain", "--csv plain: cannot write into plain: it is not a directory"},
        {"--csv plain/csv", "--csv plain/csv: cannot create the folder plain/csv: Not a directory"},
        {"--csv E",
         "--csv E: cannot replace E/reactions.csv: it is a directory, not a regular file"},
        {"-o r.txt --csv new/csv --pdf D", "--pdf D: cannot replace D: it is a directory"},
#ifdef CWR_HAVE_XLSX
        {"-o r.txt --xlsx fifo", "--xlsx fifo: cannot replace fifo: it is a fifo"},
        {"--xlsx ''", "--xlsx: an empty path names no file"},
#endif
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args);
        const int status = Run("interaction p.json " + std::string(run.args) + " >out.txt");
        ExpectRefusedAtOnce(status, Err(), ReadFile(dir_ / "out.txt"), run.message);
        // Several cases give a writable -o r.txt or --csv new/csv before the bad output. These
        // checks prove that every output is examined before any file or folder is made.
        EXPECT_FALSE(fs::exists(dir_ / "r.txt")) << "no output written before the refusal";
        EXPECT_FALSE(fs::exists(dir_ / "new")) << "no folder made before the refusal";
    }
}

TEST_F(InteractionOutputs, StandardOutputOnAPipeIsNoFileToReplace) {
    // The status of the program itself, not of the pipeline's reader.
    const std::string command = "cd \"" + dir_.string() + "\" && { \"" + CWR_CLI_PATH +
                                "\" interaction p.json -o /dev/stdout 2>err.txt; echo $? "
                                ">status.txt; } | cat >out.txt";
    Shell(command);
    EXPECT_EQ(ReadFile(dir_ / "status.txt"), "2\n");
    ExpectRefusedAtOnce(2, Err(), ReadFile(dir_ / "out.txt"),
                        "--output /dev/stdout: cannot replace /dev/stdout: it is a fifo, not a "
                        "regular file");
}

TEST_F(InteractionOutputs, AProjectThatCannotBeReadIsRefusedWithTheReasonBeforeReading) {
    // Opening this fifo for reading would block, so the refusal must come from examining the path
    // first.
    mkfifo((dir_ / "fifo.json").c_str(), 0644);  // nobody writes it: opening must not wait
    fs::create_directories(dir_ / "folder.json");
    std::ofstream(dir_ / "huge.json") << "{";
    // The file is grown to 16 MiB plus one byte, one over the 16777216-byte limit.
    fs::resize_file(dir_ / "huge.json", (std::uintmax_t{16} << 20) + 1);
    const struct {
        const char* project;
        const char* message;
    } runs[] = {
        {"missing.json", "cannot read missing.json: No such file or directory"},
        {"''", "the project path is empty"},
        {"folder.json", "cannot read folder.json: it is a directory, not a regular file"},
        {"fifo.json", "cannot read fifo.json: it is a fifo, not a regular file"},
        {"/dev/zero", "cannot read /dev/zero: it is a device, not a regular file"},
        {"huge.json", "cannot read huge.json: it is larger than 16777216 bytes"},
        {"p.json/x.json", "cannot read p.json/x.json: Not a directory"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.project);
        const int status = Run("interaction " + std::string(run.project) + " >out.txt");
        ExpectRefusedAtOnce(status, Err(), ReadFile(dir_ / "out.txt"), run.message);
    }
}

TEST_F(InteractionOutputs, AProjectOfExactlyTheLargestSizeIsRead) {
    // Padding after the object is white space, so the file reads as the example.
    std::string text = ReadFile(kExamples / "single-span-24m.json");
    // The file is padded to exactly 16 << 20 = 16777216 bytes, the largest size accepted.
    text.resize(size_t{16} << 20, ' ');
    std::ofstream(dir_ / "padded.json", std::ios::binary) << text;
    // Exit status 1 comes from the single span's unmet rail-break gap check, which shows the
    // padded file was analysed in full.
    EXPECT_EQ(Run("interaction padded.json -o r.txt"), 1) << Err();
    EXPECT_NE(ReadFile(dir_ / "r.txt").find(" 不满足"), std::string::npos);
}

TEST_F(InteractionOutputs, AFolderThatCannotBeMadeNamesTheSystemsReason) {
    // The superuser ignores the folder's missing write permission, so the expected refusal could
    // not occur.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser may create a folder anywhere";
    fs::create_directories(dir_ / "ro");
    // Read and search without write let the program look inside ro but not create csv there.
    fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const int status = Run("interaction p.json --csv ro/csv >out.txt");
    // Write permission is restored before the assertions so that TearDown's remove_all can still
    // delete the folder if an assertion returns early.
    fs::permissions(dir_ / "ro", fs::perms::owner_all);
    ExpectRefusedAtOnce(status, Err(), ReadFile(dir_ / "out.txt"),
                        "--csv ro/csv: cannot create the folder ro/csv: Permission denied");
}

// A folder that held a whole run's tables: a run of the temperature alone
// leaves only its own there, a failed run none, and files of other names
// (the engineer's own) stay.
TEST_F(InteractionOutputs, TheCsvFolderHoldsOnlyThisRunsTables) {
    const std::string text = ReadFile(kExamples / "single-span-24m.json");
    // Writes a copy of the example with the given analysis object inserted right after the version
    // key.
    const auto project = [&](const std::string& name, const std::string& analysis) {
        std::string t = text;
        t.replace(t.find("\"version\": 1,"), 13,
                  "\"version\": 1,\n  \"analysis\": " + analysis + ",");
        std::ofstream(dir_ / name, std::ios::binary) << t;
    };
    // Two train positions keep the runs short.
    project("whole.json", R"({"positions": [10, 30]})");
    project("temperature.json", R"({"positions": [10, 30], "groups": ["temperature"]})");
    // One iteration is too few to converge, so this run exits with status 3.
    project("failing.json", R"({"positions": [10, 30], "max_iterations": 1})");
    const fs::path csv = dir_ / "csv";
    ASSERT_EQ(Run("interaction whole.json --csv csv >out.txt"), 1) << Err();
    ASSERT_TRUE(fs::exists(csv / "rail-stress-summer-braking.csv"));
    ASSERT_TRUE(fs::exists(csv / "deck-axial-force.csv"));
    // A file of a name the program does not write, which must survive both later runs.
    std::ofstream(csv / "notes.csv") << "the engineer's own\n";

    // The temperature-only run has no unmet check here and exits 0. It must leave only its own
    // tables, removing the braking and deck tables of the whole run.
    ASSERT_EQ(Run("interaction temperature.json --csv csv >out.txt"), 0) << Err();
    EXPECT_TRUE(fs::exists(csv / "rail-stress-summer-temperature.csv"));
    EXPECT_TRUE(fs::exists(csv / "rail-stress.csv"));
    for (const char* gone : {"rail-stress-summer-braking.csv", "rail-stress-winter-vertical.csv",
                             "deck-axial-force.csv"})
        EXPECT_FALSE(fs::exists(csv / gone)) << gone;

    // The failed run exits 3 and removes every table it could have written, including the
    // temperature run's. With a single entry left, the iterator's unspecified order does not
    // affect the comparison.
    ASSERT_EQ(Run("interaction failing.json --csv csv >out.txt"), 3) << Err();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(csv))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"notes.csv"});
}

}  // namespace
#endif
