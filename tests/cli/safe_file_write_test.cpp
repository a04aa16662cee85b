// The one routine the command line writes its files with, case by case: what
// lies at the target (nothing, a file, a link, a planted temporary name, a
// device, ...) and what must hold afterwards, and two writers at once.
#ifdef _WIN32
#include <gtest/gtest.h>

TEST(SafeFileWrite, NeedsPosix) {
    GTEST_SKIP() << "links, fifos, device nodes and shell redirections are POSIX's";
}
#else
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/file_write_cases.h"
#include "cli_test_support.h"
#include "file_platform.h"
#include "safe_file_write.h"
#include "temporary_cleanup.h"

namespace cwr::cli {
namespace {

using namespace cwr::clitest;
using namespace cwr::writetest;

namespace fs = std::filesystem;

class SafeFileWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cwr-write-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The table the desktop program's save runs too (tests/ui/report_save_test.cpp).
TEST_F(SafeFileWrite, EachTargetGetsTheContentWholeOrIsRefusedUntouched) {
    const auto failures = RunWriteCases(Writer::kCommandLine, dir_,
                                        [](const std::string& path, const std::string& data) {
                                            return WriteFileSafely(path, data);
                                        });
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

TEST_F(SafeFileWrite, ParallelWritersBothSucceedAndTheFileIsOneOfThemWhole) {
    const fs::path target = dir_ / "report.txt";
    const std::string a(1 << 18, 'a');
    const std::string b(1 << 17, 'b');
    for (int round = 0; round < 40; ++round) {
        std::string errorA, errorB;
        std::thread first([&] { errorA = WriteFileSafely(target.string(), a); });
        std::thread second([&] { errorB = WriteFileSafely(target.string(), b); });
        first.join();
        second.join();
        ASSERT_EQ(errorA, "") << "round " << round;
        ASSERT_EQ(errorB, "") << "round " << round;
        const std::string got = ReadFile(target);
        ASSERT_TRUE(got == a || got == b) << "round " << round << ": " << got.size() << " bytes";
    }
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"report.txt"});
}

// The check made before a run computes must refuse what the writer refuses,
// with the writer's words, and let through what it writes, creating nothing.
TEST_F(SafeFileWrite, TheCheckBeforeWritingAgreesWithTheWriterOnEveryTarget) {
    int index = 0;
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.what);
        const fs::path dir = dir_ / std::to_string(index++);
        fs::create_directories(dir);
        const std::optional<std::string> path = c.prepare(dir, Writer::kCommandLine);
        if (!path) continue;
        const auto before = Entries(dir);
        const std::string error = CheckFileTarget(*path);
        EXPECT_EQ(!error.empty(), c.commandLine.refused) << error;
        EXPECT_NE(error.find(c.commandLine.reason), std::string::npos) << error;
        EXPECT_EQ(Entries(dir), before) << "the check creates nothing";
    }
}

// Targets the shared table has no case for: links of the system's whose text
// names no file (standard output on a pipe, a file since deleted) and a loop.
TEST_F(SafeFileWrite, ALinkThatLeadsToNoNamedFileIsRefusedByTheCheckAndTheWriter) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const int gone = open((dir_ / "gone").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(gone, 0);
    fs::remove(dir_ / "gone");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    const struct {
        std::string path;
        const char* reason;
    } targets[] = {
        {"/proc/self/fd/" + std::to_string(ends[1]), "it is a fifo, not a regular file"},
        {"/proc/self/fd/" + std::to_string(gone), "it is a file without a name"},
        {(dir_ / "loop-a").string(), "Too many levels of symbolic links"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.path);
        if (target.path.rfind("/proc/", 0) == 0 && !fs::exists("/proc/self/fd"))
            continue;  // no /proc on this system
        const std::string checked = CheckFileTarget(target.path);
        EXPECT_NE(checked.find(target.reason), std::string::npos) << checked;
        EXPECT_EQ(WriteFileSafely(target.path, kNewContent), checked);
    }
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"loop-a", "loop-b"}));
    close(ends[0]);
    close(ends[1]);
    close(gone);
}

// A child process starts a write and is ended by a signal in its middle: its
// temporary file goes with it, and it ends by that signal. A signal it was
// started ignoring (nohup) stays ignored, and the write goes on.
TEST_F(SafeFileWrite, ASignalDuringAWriteRemovesTheTemporaryFileAndEndsByThatSignal) {
    const struct {
        int signal;
        bool ignoredAtStart;
    } runs[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGHUP, true}};
    constexpr int kWentOn = 7;
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(strsignal(run.signal)) + (run.ignoredAtStart ? ", ignored" : ""));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (run.ignoredAtStart) signal(run.signal, SIG_IGN);
            platform::RemoveTemporaryFilesOnSignal();
            platform::Target target;
            platform::TempFile temp;
            if (!platform::ResolveTarget((dir_ / "report.txt").string(), target).empty() ||
                !platform::CreateTempBeside(target, temp).empty() ||
                !platform::WriteAndSync(temp, "half a report").empty())
                _exit(1);
            raise(run.signal);
            platform::Discard(temp);
            _exit(kWentOn);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (run.ignoredAtStart) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWentOn) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == run.signal) << status;
        }
        EXPECT_EQ(Entries(dir_), std::vector<std::string>{}) << "no temporary file stays";
    }
}

}  // namespace
}  // namespace cwr::cli
#endif
