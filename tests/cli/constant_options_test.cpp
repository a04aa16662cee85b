// The engineer's constants on the command line: each study takes its own
// family's options, the defaults given explicitly reproduce the reference
// runs, changed values reach the report, and invalid ones are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_app.h"
#include "cli_test_support.h"
#include "constants/constant_table.h"
#include "flexural/flexural_study.h"
#include "report/number_format.h"

namespace cwr::cli {
namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

// The reference report with the line ends stdout uses.
std::string ReferenceOnStdout(const char* name) {
    // Every CR byte is dropped, not only those before LF, so a CR LF reference file compares with
    // stdout, which ends lines in LF. A missing file yields "".
    std::ifstream in(fs::path(CWR_REFERENCE_DIR) / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string lf;
    for (char ch : text.str())
        if (ch != '\r') lf += ch;
    return lf;
}

// A final line without a newline is still kept. Text ending in a newline gives no empty last
// element.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One study: its subcommand, the inputs it needs, the reference report name and the constant
// family whose options it accepts.
struct StudyArgs {
    const char* subcommand;
    std::vector<std::string> inputs;
    const char* reference;
    ConstantFamily family;
};

// Both span studies use the Span family. resistance-law and flexural need no inputs and run on
// their defaults alone.
const StudyArgs kStudies[] = {
    {"span-count",
     {"--total-length", "16000", "--spans", "5,3"},
     "span-count-16000-spans-5-3.txt",
     ConstantFamily::Span},
    {"span-length",
     {"--span-count", "5", "--total-lengths", "4000,1200"},
     "span-length-5-spans-4000-1200.txt",
     ConstantFamily::Span},
    {"bearing-layout",
     {"--total-length", "3200", "--layouts", "1,2,3"},
     "bearing-layout-3200-layouts-1-2-3.txt",
     ConstantFamily::BearingLayout},
    {"resistance-law", {}, "resistance-law.txt", ConstantFamily::ResistanceLaw},
    {"flexural", {}, "flexural.txt", ConstantFamily::Flexural},
};

// Subcommand first, then inputs, with no program name, since RunWith prepends that.
std::vector<std::string> Args(const StudyArgs& study) {
    std::vector<std::string> args{study.subcommand};
    args.insert(args.end(), study.inputs.begin(), study.inputs.end());
    return args;
}

// Every option of the study's family is passed its default value as text. The report must still
// equal the reference exactly, which only holds if the FormatCell text reads back as the same
// value the defaults hold.
TEST(ConstantOptions, EveryDefaultGivenExplicitlyGivesTheReferenceReport) {
    // A default-constructed StudyConstants supplies the values the reference runs used.
    const StudyConstants defaults;
    for (const StudyArgs& study : kStudies) {
        SCOPED_TRACE(study.subcommand);
        std::vector<std::string> args = Args(study);
        for (const ConstantInfo* info : ConstantsOf(study.family)) {
            args.push_back(info->option);
            args.push_back(FormatCell(ConstantValue(defaults, *info)));
        }
        const CliResult run = RunWith(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ReferenceOnStdout(study.reference));
    }
}

// Each study's help must show its own family's options as "OPTION NUMBER". An option from another
// family is passed with the value 1 and must give status 2, name the option and print nothing.
TEST(ConstantOptions, EachStudyTakesOnlyItsFamilysOptions) {
    for (const StudyArgs& study : kStudies) {
        SCOPED_TRACE(study.subcommand);
        const CliResult help = RunWith({study.subcommand, "--help"});
        EXPECT_EQ(help.status, 0);
        for (const ConstantInfo& info : ConstantTable()) {
            const bool own = info.family == study.family;
            // An option of another family may share the name (--two-ef, --span-length).
            bool sharedName = false;
            // An option whose name also exists in this study's family is accepted under that
            // meaning, so it is tested neither way.
            for (const ConstantInfo* mine : ConstantsOf(study.family))
                sharedName = sharedName || std::string(mine->option) == info.option;
            if (own) {
                EXPECT_NE(help.out.find(std::string(info.option) + " NUMBER"), std::string::npos)
                    << info.option;
            } else if (!sharedName) {
                std::vector<std::string> args = Args(study);
                args.insert(args.end(), {info.option, "1"});
                const CliResult run = RunWith(args);
                EXPECT_EQ(run.status, 2) << info.option;
                EXPECT_NE(run.err.find(info.option), std::string::npos) << run.err;
                EXPECT_TRUE(run.out.empty());
            }
        }
    }
}

// Each value must give status 2, empty stdout and one line naming the option. Worked numbers: 3200
// × 400 = 1280000 and 400000 × 5 = 2000000 both exceed 1000000 cm. For p0 = 1e-9, 0.00027 ×
// 2760000000 = 745200, and dividing by 2e-9 gives about 3.7e14 cm.
TEST(ConstantOptions, InvalidValuesAreRefusedNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } refusals[] = {
        {{"span-count", "--total-length", "16000", "--spans", "3", "--temp-diff", "0"},
         "--temp-diff 0: must be greater than 0"},
        {{"span-length", "--span-count", "5", "--total-lengths", "4000", "--resistance-p0", "-64"},
         "--resistance-p0 -64: must be greater than 0"},
        {{"span-count", "--total-length", "16000", "--spans", "3", "--two-ef", "nan"},
         "--two-ef nan: must be a finite number"},
        {{"span-count", "--total-length", "16000", "--spans", "3", "--thermal-strain", "abc"},
         "--thermal-strain"},
        {{"span-count", "--total-length", "16000", "--spans", "3", "--thermal-strain", "0.1"},
         "--thermal-strain 0.1: the left extension zone"},
        // A rule between constants names the one the user gave, with the value as given.
        {{"span-count", "--total-length", "16000", "--spans", "3", "--resistance-p0", "1e-9"},
         "--resistance-p0 1e-9: the left extension zone --thermal-strain × --two-ef / (2 × "
         "--resistance-p0) must not exceed 1000000 cm, got 0.00027 × 2760000000 / (2 × 1e-9)"},
        {{"bearing-layout", "--total-length", "3200", "--layouts", "1", "--two-ef", "1e308"},
         "--two-ef 1e308: the left extension zone"},
        {{"bearing-layout", "--total-length", "3200", "--layouts", "1", "--resistance-p", "inf"},
         "--resistance-p inf: must be a finite number"},
        {{"resistance-law", "--span-count", "2.5"}, "--span-count 2.5: must be a whole number"},
        {{"resistance-law", "--span-count", "400"},
         "--span-count 400: the bridge --span-length × --span-count must not exceed 1000000 cm, "
         "got 3200 × 400"},
        {{"resistance-law", "--left-ext-length", "0"},
         "--left-ext-length 0: must be greater than 0"},
        {{"resistance-law", "--span-length", "400000"},
         "--span-length 400000: the bridge --span-length × --span-count must not exceed 1000000 "
         "cm, got 400000 × 5"},
        {{"flexural", "--loco-length", "2000"},
         "--loco-length 2000: --loco-length must not exceed --span-length, got 2000 > 1600"},
        {{"flexural", "--loco-length", "-1"}, "--loco-length -1: must not be negative"},
        {{"flexural", "--inertia", "0"}, "--inertia 0: must be greater than 0"},
        {{"flexural", "--span-length", "200000"},
         "--span-length 200000: must not exceed 100000 cm"},
    };
    // The trace label is the expected fragment, because the argument lists are not joined here.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.named);
        const CliResult run = RunWith(refusal.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty()) << "nothing is computed";
        EXPECT_NE(run.err.find(refusal.named), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

// The span-count part compares a default run with one where --temp-diff and --resistance-p0 are
// changed.
TEST(ConstantOptions, ChangedValuesReachTheReport) {
    // Span count: TempDiff and P0 printed, a longer left extension zone.
    const auto standard =
        Lines(RunWith({"span-count", "--total-length", "16000", "--spans", "3"}).out);
    const CliResult changed = RunWith({"span-count", "--total-length", "16000", "--spans", "3",
                                       "--temp-diff", "30", "--resistance-p0", "32"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    const auto lines = Lines(changed.out);
    ASSERT_GT(lines.size(), 10u);
    // Equal line counts keep the layout the same, so lines[3] and lines[9] are the same rows in
    // both reports.
    ASSERT_EQ(standard.size(), lines.size());
    // The columns are fixed width, so the spaces are part of the expected text. 30 and 32 are the
    // given values, and 16000 is the total length.
    EXPECT_EQ(lines[3].rfind(" 30       "
                             " 16000        "
                             " 68                "
                             " 32                ",
                             0),
              0u)
        << lines[3];
    // L0 differs between the two runs, which shows the options reached the computation and not
    // only the printed header.
    EXPECT_EQ(standard[9].rfind(" 左延伸    L0= -2468.144", 0), 0u) << standard[9];
    EXPECT_EQ(lines[9].rfind(" 左延伸    L0= -4028.181", 0), 0u) << lines[9];

    // Flexural: the options reach the run, which reports as the core does with
    // those constants (its data block is pinned by the core's tests).
    const CliResult flexural = RunWith({"flexural", "--beam-height", "1200", "--rail-area", "7.5",
                                        "--loco-length", "400", "--loco-p1", "45"});
    ASSERT_EQ(flexural.status, 0) << flexural.err;
    // The expected output is built in process by setting the same four constants on a Session and
    // running FlexuralStudy into a line sink. The CLI's stdout must match it line for line.
    LineReportSink sink;
    WindowActions window;
    Session session(sink, window);
    FlexuralDefaults& f = session.constants.flexural;
    f.beamHeight = 1200;
    f.railAreaF = 7.5;
    f.locoLengthL1 = 400;
    f.locoLoadP1 = 45;
    FlexuralStudy(session);
    EXPECT_EQ(Lines(flexural.out), sink.Lines());
    // The run must also differ from the default run, so the match above cannot come from both
    // sides ignoring the options.
    EXPECT_NE(Lines(flexural.out), Lines(RunWith({"flexural"}).out));
}

}  // namespace
}  // namespace cwr::cli
