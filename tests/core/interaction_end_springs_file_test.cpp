// Back walls (`end_springs`) and supports' laws in the project file: read in SI,
// written back bit for bit, refused at their key, echoed in the report.
#include <gtest/gtest.h>

#include <string>

#include "interaction/analysis/analysis.h"
#include "interaction/io/messages.h"
#include "interaction/io/project_checks.h"
#include "interaction/io/project_file.h"
#include "interaction/output/interaction_report.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// The example file's supports block, character for character with its indentation and trailing
// comma: WithWalls finds it by exact text, so any change to the example file's layout makes the
// find fail.
const char* const kSupports = R"("supports": [
    {"name": "A0", "stiffness_kN_per_mm": "rigid"},
    {"name": "A1", "stiffness_kN_per_mm": "rigid"}
  ],)";

// The single span with a pier law at A0, a back wall behind each end.
std::string WithWalls() {
    std::string text = ExampleText(CWR_EXAMPLES_DIR, "single-span-24m");
    const size_t at = text.find(kSupports);
    EXPECT_NE(at, std::string::npos);
    // The replacement gives A0 a two-point law and adds `end_springs` right after the supports.
    // The right wall comes first, so it reads back as endSprings[0]; the left wall, with no
    // gap_mm, reads back with a zero gap.
    text.replace(at, std::string(kSupports).size(), R"("supports": [
    {"name": "A0", "stiffness_kN_per_mm": {"points_mm_kN": [[2.5, 750], [20, 1100.3]]}},
    {"name": "A1", "stiffness_kN_per_mm": "rigid"}
  ],
  "end_springs": [
    {"side": "right", "level_m": 1.2, "gap_mm": 20.3,
     "law": {"points_mm_kN": [[10.1, 3000], [50, 6000]], "behaviour": "elastic"}},
    {"side": "left", "level_m": 0.7, "acts": "both",
     "law": {"points_mm_kN": [[5, 1500]], "behaviour": "elastic-plastic"}}
  ],)");
    return text;
}

TEST(EndSpringFile, WallsAndSupportLawsReadInSiUnitsAndWriteBackAsThemselves) {
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(WithWalls(), p, e)) << e.Text();
    const Support& a0 = p.supports[0];
    // The file holds mm and kN and the project holds metres and newtons: 2.5 mm becomes 2.5e-3 m
    // and 1100.3 kN becomes 1100.3e3 N. Both are compared exactly, not to a tolerance.
    EXPECT_EQ(a0.law.slip, (std::vector<double>{2.5e-3, 20e-3}));
    EXPECT_EQ(a0.law.force, (std::vector<double>{750e3, 1100.3e3}));
    EXPECT_TRUE(a0.lawMemory);            // elastic-plastic unless the file says otherwise
    // 750 kN over 2.5 mm gives 3e8 N/m.
    EXPECT_DOUBLE_EQ(a0.stiffness, 3e8);  // its initial slope, 300 kN/mm
    EXPECT_TRUE(p.supports[1].law.slip.empty());
    ASSERT_EQ(p.endSprings.size(), 2u);
    const EndSpring &right = p.endSprings[0], &left = p.endSprings[1];
    EXPECT_TRUE(right.right);
    EXPECT_DOUBLE_EQ(right.level, 1.2);
    EXPECT_DOUBLE_EQ(right.gap, 20.3e-3);
    EXPECT_FALSE(right.tension);  // a wall bears, unless tied
    EXPECT_FALSE(right.lawMemory);
    EXPECT_EQ(right.law.force, (std::vector<double>{3000e3, 6000e3}));
    EXPECT_FALSE(left.right);
    EXPECT_TRUE(left.tension);
    EXPECT_EQ(left.gap, 0);
    EXPECT_TRUE(left.lawMemory);

    // Writing, reading back and writing again must give the same text, so the writer's output is a
    // fixed point of the reader. The gap and the forces are then compared exactly.
    const std::string written = WriteProject(p);
    Project back;
    ASSERT_TRUE(ReadProject(written, back, e)) << e.Text();
    EXPECT_EQ(WriteProject(back), written);
    ASSERT_EQ(back.endSprings.size(), 2u);
    EXPECT_EQ(back.endSprings[0].gap, right.gap);
    EXPECT_EQ(back.supports[0].law.force, a0.law.force);
}

// Each case swaps one piece of the walls text and expects the read to fail, naming the JSON path
// of the bad value and the phrase it expected there.
TEST(EndSpringFile, BadWallsAndLawsAreRefusedAtTheirKey) {
    const struct {
        const char* from;
        const char* to;
        const char* key;
        const char* expected;
    } cases[] = {
        {"\"side\": \"right\"", "\"side\": \"middle\"", "/end_springs/0/side",
         "\"left\" or \"right\""},
        {"\"level_m\": 1.2, ", "", "/end_springs/0/level_m", "this key (it is missing)"},
        {"\"level_m\": 1.2", "\"level_m\": -1", "/end_springs/0/level_m", "a distance of 0..50 m"},
        {"\"gap_mm\": 20.3", "\"gap_mm\": 2000", "/end_springs/0/gap_mm", "a gap of 0..1000 mm"},
        {"\"acts\": \"both\"", "\"acts\": \"tension\"", "/end_springs/1/acts",
         "\"compression\" or \"both\""},
        {"\"acts\": \"both\"", "\"acts\": \"both\", \"gap_mm\": 5", "/end_springs/1/gap_mm",
         "no gap where the end is tied (\"acts\": \"both\")"},
        {"\"behaviour\": \"elastic\"", "\"behaviour\": \"plastic\"", "/end_springs/0/law/behaviour",
         "\"elastic-plastic\" or \"elastic\""},
        {"[[10.1, 3000], [50, 6000]]", "[[10.1, 3000], [5, 6000]]",
         "/end_springs/0/law/points_mm_kN", "slips in ascending order"},
        {"[[10.1, 3000], [50, 6000]]", "[[10.1, 3000], [11, 6000]]",
         "/end_springs/0/law/points_mm_kN", "no segment steeper than the first"},
        {"[[10.1, 3000], [50, 6000]]", "[[10.1, -3000]]", "/end_springs/0/law/points_mm_kN/0/1",
         "a force of 1e-6..1e12 kN"},
        {"[[10.1, 3000], [50, 6000]]", "[10.1, 3000]", "/end_springs/0/law/points_mm_kN/0",
         "a list of [displacement mm, force kN] pairs"},
        {"\"behaviour\": \"elastic\"}", "\"behaviour\": \"elastic\", \"k\": 1}",
         "/end_springs/0/law/k", "no such key here"},
        {"[[2.5, 750], [20, 1100.3]]", "[]", "/supports/0/stiffness_kN_per_mm/points_mm_kN",
         "a list of [displacement mm, force kN] pairs"},
        {"\"end_springs\": [", "\"end_springs\": 5, \"x\": [", "/end_springs",
         "a list of end springs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = WithWalls();
        // Only the first match is replaced, so each `from` must first occur where the case means
        // to break it. For example, `"acts": "both"` appears only in the left wall, which is index
        // 1.
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        Project p;
        ProjectFileError e;
        // On [[10.1, 3000], [11, 6000]], the first segment rises at about 297 kN/mm and the second
        // at 3000 kN over 0.9 mm, about 3333 kN/mm, so the second is steeper. Setting
        // `"end_springs": 5` turns the old list into the value of an unknown key "x", and the
        // first fault reported is still at /end_springs.
        ASSERT_FALSE(ReadProject(text, p, e));
        EXPECT_EQ(e.key, c.key);
        EXPECT_EQ(e.expected, c.expected);
        // HasChineseExpected must accept every expected phrase a refusal gives.
        EXPECT_TRUE(HasChineseExpected(e.expected)) << e.expected;
    }
}

TEST(EndSpringFile, TheChecksFindABadWallOnTheProjectItself) {
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(WithWalls(), p, e)) << e.Text();
    EXPECT_TRUE(CheckProject(p).empty());
    // CheckProject works on the project in memory, so faults set after a good read are found
    // without a file.
    p.endSprings[1].gap = 1e-3;      // a tied end with a gap
    p.supports[0].law.force[1] = 1;  // a law that falls
    // The faults are set wall first, then law, but they come back support first, then end spring;
    // the test pins that order. The law falls because its second point drops from 750 kN to 1 N.
    const auto issues = CheckProject(p);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].key, "/supports/0/stiffness_kN_per_mm/points_mm_kN");
    EXPECT_EQ(issues[1].key, "/end_springs/1/gap_mm");
}

TEST(EndSpringFile, TheReportEchoesTheWallsAndTheSupportLaws) {
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(WithWalls(), p, e)) << e.Text();
    // With converged false, only the echoed inputs can appear, so the report is checked for them
    // alone.
    InteractionResults unrun;  // the inputs are echoed above any result
    unrun.converged = false;
    const std::vector<std::string> lines = InteractionReport(p, unrun);
    // A line passes if it contains the text anywhere, so leading words on the line do not matter.
    auto has = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    // The echo shows each law's points in mm and kN to three decimals and its behaviour. The
    // walls' lines also show the side, abutment and deck, the level, the gap, and whether the wall
    // bears only in compression or acts both ways.
    EXPECT_TRUE(
        has(" 墩台刚度(kN/mm): A0=折线(mm,kN) (2.500,750.000) (20.000,1100.300) 弹塑性 A1=刚性"));
    EXPECT_TRUE(
        has(" 桥台背墙: 右 A1 与梁 D1; 背墙作用点低于滑移面 1.200 m; 背墙间隙 20.300 mm; "
            "仅受压; 折线(mm,kN) (10.100,3000.000) (50.000,6000.000) 弹性"));
    EXPECT_TRUE(
        has(" 桥台背墙: 左 A0 与梁 D1; 背墙作用点低于滑移面 0.700 m; 背墙间隙 0.000 mm; "
            "拉压; 折线(mm,kN) (5.000,1500.000) 弹塑性"));
}

}  // namespace
}  // namespace cwr::interaction
