// Seasonal track laws: a winter track (frozen ballast, cold fastenings) with
// laws of its own serves winter and the rail break, summer keeps the laws of
// the file's track; files without winter laws read and run as before.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_file.h"
#include "interaction/output/case_text.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// Three 24 m decks on rigid supports whose decks neither warm nor move: the
// rail lies as on plain track. Summer: 20 kN/m at 2 mm; a short train.
Project PlainTrack() {
    Project p = EqualSpans(3, 24, 210e9 * 153.4e-4, 20e3, 20e3, 2e-3);
    p.rail.alpha = 1.2e-5;
    p.jointGap = 0.1;
    for (auto& d : p.decks) {
        d.youngs = 34.5e9;
        d.area = 6.5;
        d.inertia = 6.2;
        d.alpha = 0;
        d.eBearing = 1.35;
        d.eSlip = 0.85;
    }
    p.track.bridgeLoaded = p.track.embankmentLoaded = MakeBilinearLaw(60e3, 2e-3);
    p.loads.trains = {{"line", {{0, 60, 100e3, false}}, 60, 1.0}};
    p.loads.railBreakTemp = p.loads.railTempWinter;
    p.embankmentLeft = p.embankmentRight = 150;
    p.settings.seatSpacing = 0.2;
    p.settings.positionStep = 50;
    p.settings.threads = 2;
    return p;
}

// Frozen ballast: 40 kN/m at 0.5 mm on the bridge and on the embankments.
void Freeze(TrackLaws& t) {
    t.winterBridgeUnloaded = t.winterEmbankmentUnloaded = MakeBilinearLaw(40e3, 0.5e-3);
    t.winterBridgeLoaded = t.winterEmbankmentLoaded = MakeBilinearLaw(60e3, 0.5e-3);
}

// A rail cut in the cold, carrying N = EA alpha dT, opens on each side until
// the track holds N: the gap is N^2 / (EA F) + u0 for the bilinear law (F, u0).
TEST(InteractionSeasons, TheRailBreakUsesTheWinterLawAndItsOwnTemperature) {
    Project p = PlainTrack();
    Freeze(p.track);
    p.loads.railBreakTemp = -60;  // colder than the winter rail's -50 K
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged) << FailureCaseName(r.failure);
    const double ea = p.rail.youngs * p.rail.area;
    const double n = ea * p.rail.alpha * 60;
    const double expected = n * n / (ea * 40e3) + 0.5e-3;
    EXPECT_NEAR(r.breakGap.value, expected, 0.01 * expected);
    // Neither summer's law nor the winter rail's -50 K comes near it.
    const double summerLaw = n * n / (ea * 20e3) + 2e-3;
    const double winterRail = std::pow(ea * p.rail.alpha * 50, 2) / (ea * 40e3) + 0.5e-3;
    EXPECT_GT(std::fabs(summerLaw - expected), 0.2 * expected);
    EXPECT_GT(std::fabs(winterRail - expected), 0.2 * expected);
}

// Summer runs as the file's laws alone would; winter as a track whose laws of
// the whole year were the winter laws.
TEST(InteractionSeasons, EachSeasonRunsWithItsOwnLaws) {
    Project base = PlainTrack();
    for (auto& d : base.decks) d.alpha = 1e-5;
    base.supports[1].stiffness = base.supports[2].stiffness = 300e6;
    Project seasonal = base;
    Freeze(seasonal.track);
    Project frozen = base;
    frozen.track.bridgeUnloaded = seasonal.track.winterBridgeUnloaded;
    frozen.track.bridgeLoaded = seasonal.track.winterBridgeLoaded;
    frozen.track.embankmentUnloaded = seasonal.track.winterEmbankmentUnloaded;
    frozen.track.embankmentLoaded = seasonal.track.winterEmbankmentLoaded;
    const InteractionResults s = RunInteraction(seasonal), b = RunInteraction(base),
                             f = RunInteraction(frozen);
    ASSERT_TRUE(s.converged && b.converged && f.converged);
    const auto expectSame = [](const SeasonResults& x, const SeasonResults& y, const char* what) {
        for (size_t i = 0; i < x.combined.max.size(); ++i) {
            EXPECT_NEAR(x.temperature.railForce[i], y.temperature.railForce[i], 1.0) << what << i;
            EXPECT_NEAR(x.combined.max[i], y.combined.max[i], 1.0) << what << i;
            EXPECT_NEAR(x.combined.min[i], y.combined.min[i], 1.0) << what << i;
        }
        for (size_t k = 0; k < x.supportMax.size(); ++k)
            EXPECT_NEAR(x.supportMax[k].value, y.supportMax[k].value, 1.0) << what << k;
    };
    expectSame(s.seasons[0], b.seasons[0], "summer, the file's laws: seat ");
    expectSame(s.seasons[1], f.seasons[1], "winter, the winter laws: seat ");
    EXPECT_NEAR(s.breakGap.value, f.breakGap.value, 1e-9);
    // And the laws do differ where it shows: the winter rail forces.
    double most = 0;
    for (size_t i = 0; i < b.seasons[1].temperature.railForce.size(); ++i)
        most = std::max(most, std::fabs(s.seasons[1].temperature.railForce[i] -
                                        b.seasons[1].temperature.railForce[i]));
    EXPECT_GT(most, 10e3);
}

const char* kFile = R"({"format": "cwr-bridge-interaction", "version": 1,
  "decks": [{"spans_m": [24], "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2,
             "bearings": ["fixed", "movable"]}],
  "track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
            "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}}
            WINTER},
  "loads": {"rail_temperature_K": {"winter": -45} BREAK}})";

Project ReadWith(const std::string& winter, const std::string& rest, ProjectFileError& e,
                 bool& ok) {
    std::string t = kFile;
    t.replace(t.find("WINTER"), 6, winter);
    t.replace(t.find("BREAK"), 5, rest);
    Project p;
    ok = ReadProject(t, p, e);
    return p;
}

TEST(InteractionSeasons, TheFileGivesWinterLawsAndTheBreakTemperatureOrReadsAsBefore) {
    ProjectFileError e;
    bool ok = false;
    const Project before = ReadWith("", "", e, ok);
    ASSERT_TRUE(ok) << e.Text();
    EXPECT_TRUE(before.track.winterBridgeUnloaded.slip.empty());
    EXPECT_TRUE(before.track.winterEmbankmentUnloaded.slip.empty());
    EXPECT_DOUBLE_EQ(before.loads.railBreakTemp, -45);  // the winter rail's

    const Project winter = ReadWith(
        R"(, "winter": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 30,
                                                "u0_mm": 0.5}}})",
        R"(, "rail_break_K": -55)", e, ok);
    ASSERT_TRUE(ok) << e.Text();
    ASSERT_EQ(winter.track.winterBridgeUnloaded.force.size(), 1u);
    EXPECT_DOUBLE_EQ(winter.track.winterBridgeUnloaded.force[0], 30e3);
    EXPECT_DOUBLE_EQ(winter.track.winterBridgeUnloaded.slip[0], 0.5e-3);
    EXPECT_TRUE(winter.track.winterEmbankmentUnloaded.slip.empty());  // as in summer
    EXPECT_DOUBLE_EQ(winter.loads.railBreakTemp, -55);

    const struct {
        const char* winter;
        const char* rest;
        const char* key;
    } refused[] = {
        {R"(, "winter": {})", "", "/track/winter/bridge"},
        // A misspelt key is named as such, not as a missing law.
        {R"(, "winter": {"ballast": {}})", "", "/track/winter/ballast"},
        {R"(, "winter": {"bridge": {"loaded": {"type": "bilinear", "plastic_kN_per_m": 60,
                                               "u0_mm": 2}}})",
         "", "/track/winter/bridge/unloaded"},
        {"", R"(, "rail_break_K": 10)", "/loads/rail_break_K"},
    };
    for (const auto& c : refused) {
        ReadWith(c.winter, c.rest, e, ok);
        EXPECT_FALSE(ok) << c.key;
        EXPECT_EQ(e.key, c.key);
    }
}

}  // namespace
}  // namespace cwr::interaction
