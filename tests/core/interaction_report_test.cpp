// The interaction report's own lines: the residual of a failed case in
// significant digits, and the warning for a deck held by the track alone.
#include "interaction/output/interaction_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "interaction/io/project_file.h"

namespace cwr::interaction {
namespace {

// The expected texts match printf's %g form: small and large residuals switch to exponent notation
// with a two-digit exponent, and a mid-sized one keeps its four significant digits.
TEST(InteractionReport, TheResidualOfAFailedCaseKeepsItsDigits) {
    const struct {
        double residual;
        const char* text;
    } cases[] = {
        {2.25e-6, "残余力 2.25e-06 N"},
        {2.792, "残余力 2.792 N"},
        {1.55e7, "残余力 1.55e+07 N"},
    };
    for (const auto& c : cases) {
        // Only step and residual are set; the kind and the other fields keep their defaults.
        CaseFailure f;
        f.step = 1;
        f.residual = c.residual;
        EXPECT_NE(NonConvergenceText(f).find(c.text), std::string::npos) << NonConvergenceText(f);
    }
}

// A run that broke off for memory says so and names what broke off, with no
// residual it never had.
TEST(InteractionReport, ARunOutOfMemoryIsNamedAsSuch) {
    const struct {
        CaseFailure::Kind kind;
        int step;
        const char* start;
    } cases[] = {
        {CaseFailure::Kind::kModel, 0, " 模型：计算中断(内存不足)"},
        {CaseFailure::Kind::kTrain, 2,
         " 夏季 正向 制动 车头 x=0.00 m：第2步(列车)计算中断(内存不足)"},
    };
    for (const auto& c : cases) {
        CaseFailure f;
        f.kind = c.kind;
        f.step = c.step;
        f.error = true;
        const std::string text = NonConvergenceText(f);
        // A find at position 0 through rfind tests that the text begins with the expected prefix,
        // leading space included.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_EQ(text.find("残余力"), std::string::npos) << text;
    }
}

// Checks that the warning for the second deck follows from whether anything holds that deck, not
// from the bearing flags alone.
TEST(InteractionReport, ADeckHeldByTheTrackAloneIsNamed) {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/three-spans-24-32-24m.json");
    std::stringstream s;
    s << in.rdbuf();
    Project example;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(s.str(), example, error)) << error.Text();
    const std::string warning = " 注意: 梁 D2 无固定支座";
    const struct {
        const char* what;
        std::function<void(Project&)> edit;
        bool warned;
    } cases[] = {
        {"as shipped", [](Project&) {}, false},
        {"all movable",
         [](Project& p) {
             // Both bearings of D2 become movable and there is no friction, so nothing but the
             // track holds the deck.
             p.decks[1].fixed = {false, false};
         },
         true},
        {"fixed on a pier of 1e-300 kN/mm", [](Project& p) { p.supports[1].stiffness = 1e-294; },
         true},
        {"fixed on a soft pier of 1 kN/mm", [](Project& p) { p.supports[1].stiffness = 1e6; },
         false},
        {"all movable with friction",
         [](Project& p) {
             p.decks[1].fixed = {false, false};
             // 50 kN of bearing friction on movable bearings counts as holding the deck, so no
             // warning.
             p.decks[1].movableFriction = 50e3;
         },
         false},
    };
    for (const auto& c : cases) {
        Project p = example;
        c.edit(p);
        InteractionResults r;
        // The results are left unconverged and otherwise empty. The warning is expected to come
        // from the project alone.
        r.converged = false;
        std::string report;
        for (const auto& line : InteractionReport(p, r)) report += line + "\n";
        EXPECT_EQ(report.find(warning) != std::string::npos, c.warned) << c.what << "\n" << report;
        // D1 keeps its fixed bearing in every case, so no edit may produce a warning for it.
        EXPECT_EQ(report.find("注意: 梁 D1"), std::string::npos) << c.what;
    }
}

}  // namespace
}  // namespace cwr::interaction
