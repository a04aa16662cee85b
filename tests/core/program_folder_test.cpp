// The folder of the running program, where the files installed with it are
// looked for: here the folder this test program was built into.
#include "base/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cwr {
namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const std::filesystem::path folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::equivalent(folder, CWR_TEST_PROGRAM_FOLDER)) << folder;
}

}  // namespace
}  // namespace cwr
