// The one routine the command line writes its files with, case by case: what
// lies at the target (nothing, a file, a link, a planted temporary name, a
// device, ...) and what must hold afterwards, and two writers at once.
#ifdef _WIN32
#include <gtest/gtest.h>

TEST(SafeFileWrite, NeedsPosix) {
    GTEST_SKIP() << "links, fifos, device nodes and shell redirections are POSIX's";
}
#else
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
#include "safe_file_write.h"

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

}  // namespace
}  // namespace cwr::cli
#endif
