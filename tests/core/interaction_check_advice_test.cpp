// The lines under the checks that say why the rail-break gap is too wide and
// what would help: shown when the gap check fails, and gone once a stronger
// winter resistance closes the gap.
#include <gtest/gtest.h>

#include <algorithm>

#include "interaction/analysis/analysis.h"
#include "interaction/output/check_advice.h"
#include "interaction/output/interaction_report.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// One 32 m deck; the broken rail's gap is (α·ΔT)²·E·A / r: 58 mm at 20 kN/m,
// 29 mm at 40 kN/m, against the limit of 50 mm.
Project OneDeck(double bridgeResistance) {
    Project p = EqualSpans(1, 32, 210e9 * 153.4e-4, bridgeResistance, 20e3, 2e-3);
    p.rail.alpha = 1.2e-5;
    p.jointGap = 0.1;
    MakeConcreteDecks(p);
    p.track.bridgeLoaded = p.track.embankmentLoaded = MakeBilinearLaw(60e3, 2e-3);
    p.loads.trains = {{"line", {{0, 60, 100e3, false}}, 60}};
    p.embankmentLeft = p.embankmentRight = 60;
    p.settings.positionStep = 8;
    p.settings.threads = 2;
    return p;
}

TEST(CheckAdvice, NamesTheCauseAndTheRemediesOfATooWideRailBreakGap) {
    const struct {
        double resistance;  // N/m, the bridge's unloaded plastic force
        double winter;      // N/m, winter's own (0: none)
        double breakTemp;   // K, the rail break's drop
        bool gapMet;
        const char* temperature;  // what the advice names
        const char* law;
    } cases[] = {
        {20e3, 0, -50, false, "(50.000 K)", "(20.000 kN/m)"},
        {40e3, 0, -50, true, "", ""},
        // The break runs with winter's law at its own drop: the advice names those.
        {40e3, 25e3, -60, false, "(60.000 K)", "(25.000 kN/m)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resistance);
        Project p = OneDeck(c.resistance);
        if (c.winter > 0) p.track.winterBridgeUnloaded = MakeBilinearLaw(c.winter, 2e-3);
        p.loads.railBreakTemp = c.breakTemp;
        const InteractionResults r = RunInteraction(p);
        ASSERT_TRUE(r.converged);
        ASSERT_EQ(r.checks.back().name, "断轨缝");
        ASSERT_EQ(r.checks.back().met(), c.gapMet) << r.checks.back().value;
        const std::vector<std::string> advice = CheckAdvice(p, r);
        const std::vector<std::string> report = InteractionReport(p, r);
        if (c.gapMet) {
            EXPECT_TRUE(advice.empty());
            continue;
        }
        ASSERT_EQ(advice.size(), 2u);
        EXPECT_NE(advice[0].find("(α·ΔT)²·E·A / r"), std::string::npos) << advice[0];
        EXPECT_NE(advice[0].find(c.temperature), std::string::npos) << advice[0];
        EXPECT_NE(advice[0].find(c.law), std::string::npos) << advice[0];
        EXPECT_NE(advice[1].find("冻结道床"), std::string::npos) << advice[1];
        EXPECT_NE(advice[1].find("钢轨伸缩调节器"), std::string::npos) << advice[1];
        // Under the checks, before the verdict.
        const auto at = std::find(report.begin(), report.end(), advice[0]);
        ASSERT_NE(at, report.end());
        EXPECT_NE(std::prev(at)->find(" 断轨缝"), std::string::npos) << *std::prev(at);
        EXPECT_EQ(*(at + 2), " 结论: 有检算项不满足");
    }
}

// Each track breaks with its own laws: the advice names the track whose gap
// is too wide and that track's resistance; tracks that break alike share one
// line, as one track has it.
TEST(CheckAdvice, NamesEachTracksOwnResistanceWhereTheTracksDiffer) {
    struct Cause {
        const char* check;
        const char* law;
    };
    const struct {
        double first, second;  // N/m, each track's unloaded bridge law
        std::vector<Cause> causes;
    } cases[] = {
        {20e3, 40e3, {{" 断轨缝(线1)超限原因", "(20.000 kN/m)"}}},
        {40e3, 25e3, {{" 断轨缝(线2)超限原因", "(25.000 kN/m)"}}},
        {20e3,
         25e3,
         {{" 断轨缝(线1)超限原因", "(20.000 kN/m)"}, {" 断轨缝(线2)超限原因", "(25.000 kN/m)"}}},
        {20e3, 20e3, {{" 断轨缝超限原因", "(20.000 kN/m)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        Project p = OneDeck(c.first);
        p.trackName = "线1";
        TrackSpec second{"线2", p.rail, p.track, p.expansionDevices};
        second.track.bridgeUnloaded = MakeBilinearLaw(c.second, 2e-3);
        p.moreTracks = {second};
        const InteractionResults r = RunInteraction(p);
        ASSERT_TRUE(r.converged);
        const std::vector<std::string> advice = CheckAdvice(p, r);
        ASSERT_EQ(advice.size(), c.causes.size() + 1);
        for (size_t k = 0; k < c.causes.size(); ++k) {
            EXPECT_EQ(advice[k].rfind(c.causes[k].check, 0), 0u) << advice[k];
            EXPECT_NE(advice[k].find(c.causes[k].law), std::string::npos) << advice[k];
        }
        EXPECT_NE(advice.back().find("冻结道床"), std::string::npos) << advice.back();
    }
}

}  // namespace
}  // namespace cwr::interaction
