// Argument handling of the command line: refusals, help, exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "cli_test_support.h"

namespace cwr::cli {
namespace {

using namespace cwr::clitest;

// "1,2,...,count": a list of count cases.
std::string ListOf(int count) {
    // ListOf(3) traces as "1", then ",2", then ",3", giving "1,2,3" with no trailing comma.
    // ListOf(0) gives "".
    std::string list;
    for (int n = 1; n <= count; ++n) list += (n > 1 ? "," : "") + std::to_string(n);
    return list;
}

// One argument list the command line must refuse, paired with text its error message must contain.
struct Refusal {
    std::vector<std::string> args;
    const char* named;  // what the one-line message must name
};

// An empty args vector means no subcommand at all. The entries with whole messages pin the wording
// and the value as typed, not only which argument is named.
const Refusal kRefusals[] = {
    {{}, "subcommand"},
    {{"survey"}, "survey"},
    {{"span-count", "--spans", "5,3"}, "--total-length"},
    {{"span-count", "--total-length", "16000"}, "--spans"},
    {{"span-count", "--total-length", "abc", "--spans", "3"}, "--total-length"},
    {{"span-count", "--total-length", "0", "--spans", "3"}, "--total-length"},
    {{"span-count", "--total-length", "-16000", "--spans", "3"}, "--total-length"},
    {{"span-count", "--total-length", "nan", "--spans", "3"}, "--total-length"},
    {{"span-count", "--total-length", "inf", "--spans", "3"}, "--total-length"},
    {{"span-count", "--total-length", "2e6", "--spans", "3"}, "--total-length"},
    {{"span-count", "--total-length", "16000", "--spans", "2.5"}, "--spans"},
    {{"span-count", "--total-length", "16000", "--spans", "5,0"}, "--spans"},
    {{"span-count", "--total-length", "16000", "--spans", "5000"}, "--spans"},
    {{"span-count", "--total-length", "16000", "--spans", "5,1"}, "桥过长，不宜选一跨"},
    {{"span-count", "--total-length", "7000", "--spans", "1"}, "桥过长，不宜选一跨"},
    {{"span-length", "--total-lengths", "4000"}, "--span-count"},
    {{"span-length", "--span-count", "-5", "--total-lengths", "4000"}, "--span-count"},
    {{"span-length", "--span-count", "5", "--total-lengths", "4000,-1"}, "--total-lengths"},
    {{"bearing-layout", "--total-length", "3200", "--layouts", "0"}, "--layouts"},
    {{"bearing-layout", "--total-length", "3200", "--layouts", "1,4"}, "--layouts"},
    {{"bearing-layout", "--total-length", "3200", "--layouts", "1.5"}, "--layouts"},
    {{"bearing-layout", "--layouts", "1"}, "--total-length"},
    // The value as the user gave it, not as the number it was read into.
    {{"span-count", "--total-length", "16000", "--spans", "999.9999999999999"},
     "--spans 999.9999999999999: a span count must be a whole number"},
    {{"span-count", "--total-length", "16000", "--spans", "1"},
     "--spans 1: 桥过长，不宜选一跨 (one span needs --total-length below 7000 cm, got 16000)"},
    {{"span-count", "--total-length", "1.6e4", "--spans", "3,1"}, "got 1.6e4)"},
    {{"span-length", "--span-count", "5", "--total-lengths", "4000,1e7"},
     "--total-lengths 1e7: a length must not exceed 1000000 cm"},
    // At most 200 cases per run.
    {{"span-count", "--total-length", "16000", "--spans", ListOf(201)},
     "--spans: a run takes at most 200 cases, got 201"},
    {{"span-length", "--span-count", "5", "--total-lengths", ListOf(1000)},
     "--total-lengths: a run takes at most 200 cases, got 1000"},
    // Empty output paths.
    {{"flexural", "-o", ""}, "--output: an empty path"},
    {{"flexural", "--csv", ""}, "--csv: an empty path"},
    {{"flexural", "--pdf", ""}, "--pdf: an empty path"},
    {{"flexural", "--bogus"}, "--bogus"},
    {{"flexural", "--output"}, "--output"},
};

// Each refusal must give status 2 and nothing on stdout. Stderr must contain the entry's fragment,
// start with the program prefix and be one line. The fragment can be a bare option name or the
// whole message.
TEST(CliArguments, RefusalsAreOneLineNamingTheArgumentWithStatus2) {
    for (const auto& r : kRefusals) {
        std::string joined;
        // The joined arguments only label the failing entry in the trace. The trailing space is
        // harmless.
        for (const auto& a : r.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const CliResult result = RunWith(r.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(r.named), std::string::npos) << result.err;
        // rfind with position 0 can only match at the start, so a result of 0 means stderr begins
        // with the prefix.
        EXPECT_EQ(result.err.rfind("cwr-bridge-cli: ", 0), 0u) << result.err;
        // The first newline must be the last character, so there is exactly one line and it is
        // terminated. An empty err would give npos on both sides here, but the fragment check
        // above already fails for it.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

// Only presence is checked: each of the five subcommand names and the two output options appear
// somewhere in the help text, in any order.
TEST(CliArguments, HelpListsTheFiveStudies) {
    const CliResult result = RunWith({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* study :
         {"span-count", "span-length", "bearing-layout", "resistance-law", "flexural"})
        EXPECT_NE(result.out.find(study), std::string::npos) << study;
    EXPECT_NE(result.out.find("--output"), std::string::npos);
    EXPECT_NE(result.out.find("--csv"), std::string::npos);
}

// Only the prefix "cwr-bridge-cli " is checked; whatever follows it on the line is not.
TEST(CliArguments, VersionPrintsOneLine) {
    const CliResult result = RunWith({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("cwr-bridge-cli ", 0), 0u);
}

// This runs the built executable instead of RunCli, so the process's real exit status is tested.
// Shell gives -1 for a crash, which fails the comparison. The "x" is an unreadable --total-length.
TEST(CliArguments, TheBuiltProgramExitsWithStatus2OnABadArgument) {
    EXPECT_EQ(
        Shell(std::string(CWR_CLI_PATH) + " span-count --total-length x --spans 3 >/dev/null 2>&1"),
        2);
}

}  // namespace
}  // namespace cwr::cli
