// The command-line runs that printed NaN or infinite numbers with exit status
// 0: each is now refused (exit 2, one line naming the option and the range)
// or ends as not converged (exit 3, the report says where), and neither the
// report nor the chart files hold a non-finite number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../support/finite_words.h"
#include "cli_test_support.h"

namespace {

using namespace cwr::clitest;
namespace fs = std::filesystem;

using cwr::testsupport::AllNumbersFinite;

TEST(NonFiniteCli, RefusedOrNotConvergedNeverPrinted) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* said;  // on stderr (exit 2) or in the report (exit 3)
    } runs[] = {
        {{"resistance-law", "--left-ext-length", "100000"},
         2,
         "--left-ext-length 100000: the left extension zone --left-ext-length must not exceed "
         "1.8432 x sqrt(--two-ef) cm (96834 cm at the default 2EF)"},
        {{"resistance-law", "--two-ef", "1e7"},
         2,
         "--two-ef 1e7: the left extension zone --left-ext-length must not exceed 1.8432"},
        {{"resistance-law", "--left-ext-length", "96833"}, 3, "距远端96829厘米处"},
        {{"resistance-law", "--two-ef", "1e7", "--left-ext-length", "5828"},
         3,
         "左延伸区计算未收敛：距远端5828厘米处"},
        {{"resistance-law", "--thermal-strain", "1e308"},
         2,
         "--thermal-strain 1e308: --thermal-strain times --span-length must not exceed 1000000 "
         "cm"},
        {{"flexural", "--beam-height", "1e308"},
         2,
         "--beam-height 1e308: --beam-height times q L^3 / (24 E I)"},
        {{"flexural", "--uniform-load", "1e308"}, 2, "--uniform-load 1e308: --beam-height times"},
        {{"flexural", "--inertia", "1e-308"},
         2,
         "--inertia 1e-308: --inertia times --elastic-modulus (the beam's EI) must lie between "
         "1E-300 and 1E+300"},
        {{"flexural", "--elastic-modulus", "1e308"}, 2, "--elastic-modulus 1e308: "},
        {{"flexural", "--rail-area", "1e300"},
         2,
         "--rail-area 1e300: --rail-area times 2 x --elastic-modulus (the rails' 2EF) must not "
         "exceed 1E+300 N"},
    };
    const fs::path dir =
        fs::temp_directory_path() /
        ("non_finite_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    for (const auto& run : runs) {
        std::string name;
        for (const auto& arg : run.args) name += arg + " ";
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        std::vector<std::string> args = run.args;
        args.insert(args.end(), {"--csv", dir.string()});
        const CliResult result = RunWith(args);
        EXPECT_EQ(result.status, run.status) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
        EXPECT_TRUE(AllNumbersFinite(result.out));
        if (run.status == 2) {
            EXPECT_NE(result.err.find(run.said), std::string::npos) << result.err;
            EXPECT_TRUE(result.out.empty()) << "nothing is computed";
            continue;
        }
        EXPECT_NE(result.out.find(run.said), std::string::npos) << result.out;
        if (!fs::exists(dir)) continue;  // no chart of a run stopped early
        for (const auto& file : fs::directory_iterator(dir))
            EXPECT_TRUE(AllNumbersFinite(ReadFile(file.path()))) << file.path();
    }
    fs::remove_all(dir);
}

}  // namespace
