// The one routine the command line writes its files with, case by case: what
// lies at the target (nothing, a file, a link, a planted temporary name, a
// device, ...) and what must hold afterwards.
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

#include "cli_test_support.h"
#include "safe_file_write.h"

namespace cwr::cli {
namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode;
}

mode_t Umask() {
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

void Put(const fs::path& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

// Every entry of the folder; a temporary file left behind shows up here.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kNew = " 温差      总跨长\r\n      \r\n";

struct WriteCase {
    const char* what;
    // Prepares the folder; returns the path handed to the writer, none to skip the case.
    std::function<std::optional<std::string>(const fs::path& dir)> prepare;
    bool refused;
    const char* reason;  // part of the error text when refused
    // What must hold afterwards, besides: refused -> no temporary file left.
    std::function<void(const fs::path& dir)> check;
};

const WriteCase kWriteCases[] = {
    {"a new file: the bytes as given, the mode any program gives a new file",
     [](const fs::path& d) { return (d / "桥上无缝线路.txt").string(); }, false, "",
     [](const fs::path& d) {
         EXPECT_EQ(ReadFile(d / "桥上无缝线路.txt"), kNew);
         EXPECT_EQ(ModeOf(d / "桥上无缝线路.txt") & 07777, 0666 & ~Umask());
         EXPECT_EQ(Entries(d), std::vector<std::string>{"桥上无缝线路.txt"});
     }},
    {"an existing longer file is replaced whole",
     [](const fs::path& d) {
         Put(d / "report.txt", "an older and much longer report text\r\n");
         return (d / "report.txt").string();
     },
     false, "",
     [](const fs::path& d) {
         EXPECT_EQ(ReadFile(d / "report.txt"), kNew);
         EXPECT_EQ(Entries(d), std::vector<std::string>{"report.txt"});
     }},
    {"a private file stays private, a group-readable one keeps its mode",
     [](const fs::path& d) {
         Put(d / "private.txt", "old", 0600);
         Put(d / "group.txt", "old", 0640);
         return (d / "private.txt").string();
     },
     false, "",
     [](const fs::path& d) {
         EXPECT_EQ(ModeOf(d / "private.txt") & 07777, 0600u);
         EXPECT_EQ(WriteFileSafely((d / "group.txt").string(), kNew), "");
         EXPECT_EQ(ModeOf(d / "group.txt") & 07777, 0640u);
     }},
    {"a symlinked target keeps its link, the file it points to gets the content",
     [](const fs::path& d) {
         fs::create_directories(d / "real");
         Put(d / "real" / "report.txt", "old", 0600);
         fs::create_symlink("real/report.txt", d / "hop");
         fs::create_symlink("hop", d / "link.txt");  // a chain of two relative links
         return (d / "link.txt").string();
     },
     false, "",
     [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "link.txt"));
         EXPECT_EQ(fs::read_symlink(d / "link.txt"), "hop");
         EXPECT_EQ(ReadFile(d / "real" / "report.txt"), kNew);
         EXPECT_EQ(ModeOf(d / "real" / "report.txt") & 07777, 0600u);
         EXPECT_EQ(Entries(d / "real"), std::vector<std::string>{"report.txt"});
     }},
    {"a link planted at the temporary name of earlier versions is left alone",
     [](const fs::path& d) {
         Put(d / "victim.txt", "precious");
         fs::create_symlink("victim.txt", d / "out.txt.tmp~");
         return (d / "out.txt").string();
     },
     false, "",
     [](const fs::path& d) {
         EXPECT_EQ(ReadFile(d / "victim.txt"), "precious");
         EXPECT_TRUE(fs::is_symlink(d / "out.txt.tmp~"));
         EXPECT_EQ(ReadFile(d / "out.txt"), kNew);
     }},
    {"a user's file under that temporary name is not consumed",
     [](const fs::path& d) {
         Put(d / "out.txt.tmp~", "the user's own");
         return (d / "out.txt").string();
     },
     false, "",
     [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "out.txt.tmp~"), "the user's own"); }},
    {"a directory is refused and keeps what it holds",
     [](const fs::path& d) {
         fs::create_directories(d / "a-folder" / "inside");
         return (d / "a-folder").string();
     },
     true, "a directory",
     [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "a-folder" / "inside")); }},
    {"a fifo is refused, never opened",
     [](const fs::path& d) {
         mkfifo((d / "pipe").c_str(), 0644);
         return (d / "pipe").string();
     },
     true, "a fifo", [](const fs::path& d) { EXPECT_TRUE(S_ISFIFO(ModeOf(d / "pipe"))); }},
    {"a device node is refused and stays a device",
     [](const fs::path& d) -> std::optional<std::string> {
         // A null device of its own; where nodes cannot be made, the system's.
         if (mknod((d / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
             return (d / "null").string();
         if (geteuid() == 0) return std::nullopt;  // never risk the system's own
         return "/dev/null";
     },
     true, "a device",
     [](const fs::path& d) {
         EXPECT_TRUE(S_ISCHR(ModeOf(fs::exists(d / "null") ? d / "null" : "/dev/null")));
     }},
    {"a link to a device is refused like the device",
     [](const fs::path& d) {
         fs::create_symlink("/dev/null", d / "to-null");
         return (d / "to-null").string();
     },
     true, "a device",
     [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "to-null"));
         EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
     }},
    {"a missing folder is refused with the system's reason",
     [](const fs::path& d) { return (d / "nodir" / "sub" / "x.txt").string(); }, true,
     "No such file or directory", [](const fs::path&) {}},
    {"a read-only file the user may not write is refused and kept",
     [](const fs::path& d) -> std::optional<std::string> {
         if (geteuid() == 0) return std::nullopt;  // the superuser may write any file
         Put(d / "read-only.txt", "old", 0444);
         return (d / "read-only.txt").string();
     },
     true, "Permission denied",
     [](const fs::path& d) { EXPECT_EQ(ReadFile(d / "read-only.txt"), "old"); }},
    {"an empty path is refused", [](const fs::path&) { return std::string(); }, true, "empty",
     [](const fs::path&) {}},
};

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

TEST_F(SafeFileWrite, EachTargetGetsTheContentWholeOrIsRefusedUntouched) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = dir_ / std::to_string(&c - kWriteCases);
        fs::create_directories(dir);
        const std::optional<std::string> path = c.prepare(dir);
        if (!path) continue;  // a case this user cannot set up
        const auto before = Entries(dir);
        const std::string error = WriteFileSafely(*path, kNew);
        if (c.refused) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(Entries(dir), before) << "no temporary file stays";
        } else {
            EXPECT_EQ(error, "");
        }
        c.check(dir);
    }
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
