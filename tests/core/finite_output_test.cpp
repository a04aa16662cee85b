// No run writes a non-finite number: inputs that must produce one are
// refused before the run; a run that produces one all the same stops as not
// converged, says so in the report, and holds the number back from the report
// and the charts.
#include "report/finite_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "../support/finite_words.h"
#include "constants/constant_checks.h"
#include "flexural/flexural_study.h"
#include "report/number_format.h"
#include "studies/run_study.h"
#include "test_session.h"

namespace cwr {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using testsupport::AllNumbersFinite;

void ExpectFiniteOutput(const TestSession& t) {
    for (const auto& line : t.sink.Lines()) EXPECT_TRUE(AllNumbersFinite(line)) << line;
    for (const ChartGrid* grid : {&t.session.caseForce, &t.session.caseDisplacement,
                                  &t.session.compareRailForce, &t.session.comparePierForce})
        for (int r = 1; r <= grid->RowCount(); ++r)
            for (int c = 1; c <= grid->ColumnCount(); ++c)
                EXPECT_TRUE(AllNumbersFinite(grid->Data(r, c))) << r << "," << c;
}

TEST(FiniteOutput, EveryNonFiniteFormIsRecognised) {
    for (double v : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(HoldsNonFinite(" P1=" + FormatFixed(v)));
        EXPECT_TRUE(HoldsNonFinite(FormatPlain(v) + "  "));
        EXPECT_TRUE(HoldsNonFinite(FormatCell(v)));
        EXPECT_FALSE(AllNumbersFinite(FormatCell(v))) << "the test's own scan sees it too";
    }
    for (double v : {0.0, -1.5, 1e308, -4.9e-324, 1e15})
        EXPECT_FALSE(HoldsNonFinite(" L1=" + FormatFixed(v) + FormatPlain(v) + FormatCell(v)));
    EXPECT_FALSE(HoldsNonFinite(" 支座类型 A--OO--A  长度单位: 厘米(CM) 2EF N/cm"));
}

TEST(FiniteOutput, ReportLineHoldsBackNonFiniteLinesAndSaysSoOnce) {
    TestSession t;
    ReportLine(t.session, " 支座1     L1=0.000");
    ReportLine(t.session, " 支座2     L2=" + FormatFixed(kNaN));
    ReportLine(t.session, " 支座3     L3=" + FormatFixed(kInf));
    ReportLine(t.session, " 支座4     L4=1.000");
    const std::vector<std::string> expected = {" 支座1     L1=0.000", kNonFiniteLine,
                                               " 支座4     L4=1.000"};
    EXPECT_EQ(t.sink.Lines(), expected);
    EXPECT_TRUE(t.session.nonConverged);
}

TEST(FiniteOutput, NonFiniteChartCellsAreEmptiedAtTheRunsEnd) {
    TestSession t;
    ChartGrid& grid = t.session.caseForce;
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetRow(1), grid.SetColumn(1), grid.SetData("0");
    grid.SetColumn(2), grid.SetData(FormatCell(-kInf));
    grid.SetRow(2), grid.SetColumn(1), grid.SetData("100");
    grid.SetColumn(2), grid.SetData("5");
    HoldBackNonFiniteCells(t.session);
    EXPECT_EQ(grid.Data(1, 2), "") << "a gap in the line";
    EXPECT_EQ(grid.Data(1, 1), "0");
    EXPECT_EQ(grid.Data(2, 2), "5");
    EXPECT_EQ(grid.Row(), 2) << "the current cell is kept";
    EXPECT_EQ(grid.Column(), 2);
    EXPECT_EQ(t.sink.Lines(), std::vector<std::string>{kNonFiniteLine});
    EXPECT_TRUE(t.session.nonConverged);

    TestSession clean;
    HoldBackNonFiniteCells(clean.session);
    EXPECT_TRUE(clean.sink.Lines().empty());
    EXPECT_FALSE(clean.session.nonConverged);
}

// The inputs that gave NaN or infinite results: each is now refused before
// the run, or the run stops as not converged with a line saying where.
TEST(FiniteOutput, InputsThatGaveNonFiniteResults) {
    const struct {
        const char* name;
        int tab;  // 3: resistance law, 0: flexural
        void (*set)(StudyConstants&);
        bool refused;
        const char* line;  // the report's non-convergence line, when run
    } cases[] = {
        {"left extension zone of 100000 cm", 3,
         [](StudyConstants& c) { c.resistanceLaw.leftExtLength = 100000; }, true, ""},
        {"2EF of 1e7 N: the default zone is too long", 3,
         [](StudyConstants& c) { c.resistanceLaw.twoEF = 1e7; }, true, ""},
        // Just short of the refusal, the zone still leaves the law: the run stops there.
        {"left extension zone of 96833 cm", 3,
         [](StudyConstants& c) { c.resistanceLaw.leftExtLength = 96833; }, false,
         "左延伸区计算未收敛：距远端96829厘米处"},
        {"2EF of 1e7 N, zone of 5828 cm", 3,
         [](StudyConstants& c) {
             c.resistanceLaw.twoEF = 1e7;
             c.resistanceLaw.leftExtLength = 5828;
         },
         false, "左延伸区计算未收敛：距远端5828厘米处"},
        {"thermal strain 1e308", 3,
         [](StudyConstants& c) { c.resistanceLaw.beamThermalStrain = 1e308; }, true, ""},
        {"beam height 1e308", 0, [](StudyConstants& c) { c.flexural.beamHeight = 1e308; }, true,
         ""},
        {"uniform load 1e308", 0, [](StudyConstants& c) { c.flexural.equivUniformLoad = 1e308; },
         true, ""},
        {"moment of inertia 1e-308", 0, [](StudyConstants& c) { c.flexural.equivInertia = 1e-308; },
         true, ""},
        {"elastic modulus 1e-308", 0,
         [](StudyConstants& c) { c.flexural.elasticModulusE = 1e-308; }, true, ""},
        {"elastic modulus 1e308", 0, [](StudyConstants& c) { c.flexural.elasticModulusE = 1e308; },
         true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        c.set(t.session.constants);
        const auto family = c.tab == 3 ? ConstantFamily::ResistanceLaw : ConstantFamily::Flexural;
        EXPECT_EQ(!CheckConstants(t.session.constants, family).empty(), c.refused);
        if (c.refused) continue;
        if (c.tab == 3)
            RunStudy(t.session, 3);
        else
            FlexuralStudy(t.session);
        EXPECT_TRUE(t.session.nonConverged);
        ExpectFiniteOutput(t);
        bool said = false;
        for (const auto& line : t.sink.Lines()) said = said || line.find(c.line) == 0;
        EXPECT_TRUE(said) << c.line;
    }
}

// A new run starts without the last run's hold-back and, at the defaults,
// holds nothing back.
TEST(FiniteOutput, ANewRunStartsAfresh) {
    TestSession t;
    ReportLine(t.session, FormatPlain(kNaN));
    ASSERT_TRUE(t.session.nonFiniteHeld);
    FlexuralStudy(t.session);
    EXPECT_FALSE(t.session.nonConverged);
    EXPECT_FALSE(t.session.nonFiniteHeld);
    ExpectFiniteOutput(t);
}

}  // namespace
}  // namespace cwr
