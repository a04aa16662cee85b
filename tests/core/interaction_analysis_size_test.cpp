// The size of a project's model and analysis, counted without building the
// mesh: the same seats, unknowns and solves as the mesh and the run make, and
// a project too large refused by the checks under the key that drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_checks.h"
#include "interaction/io/project_file.h"
#include "interaction/model/analysis_size.h"
#include "interaction/model/mesh.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

Project Example(const std::string& name) {
    const Project p = ExampleProject(CWR_EXAMPLES_DIR, name);
    EXPECT_FALSE(p.decks.empty()) << name;
    return p;
}

// Every example in every model, with overhangs, a fixed bearing on a deck's
// right end and elastic supports among them.
TEST(AnalysisSize, CountsWhatTheMeshAndTheRunMake) {
    for (const char* name : {"single-span-24m", "three-spans-24-32-24m", "continuous-40-64-40m",
                             "five-spans-30m-ballastless", "ten-spans-32m-elastic-piers",
                             "continuous-40-64-40m-two-trains", "ten-spans-32m-double-track"})
        for (int model = 0; model < 3; ++model) {
            Project p = Example(name);
            p.settings.verticalPlane = model < 2;
            p.settings.railBeam = model == 0;
            p.decks.back().overhangRight = 0;
            p.decks.back().fixed.back() = true;
            const Mesh m = BuildMesh(p);
            const AnalysisSize s = SizeOf(p);
            EXPECT_EQ(s.seats, long(m.railX.size())) << name << model;
            EXPECT_EQ(s.unknowns, long(m.dofCount)) << name << model;
            EXPECT_EQ(s.solves, PlannedSolves(p)) << name << model;
            EXPECT_EQ(s.trainCases, long(TrainCases(p, m.bridgeStart, m.bridgeEnd).size()));
            const BridgeEnds ends = BridgeEndsOf(p);
            EXPECT_EQ(ends.start, m.bridgeStart);
            EXPECT_EQ(ends.end, m.bridgeEnd);
        }
}

// Each limit named by the setting that drives it, with the count and the limit.
TEST(AnalysisSize, ProjectsBeyondTheLimitsAreRefusedByTheirSetting) {
    const struct {
        const char* example;
        const char* what;
        void (*edit)(Project&);
        const char* key;
        const char* expected;
    } cases[] = {
        {"single-span-24m", "ten 500 m decks, 10 km embankments, seats 10 cm apart",
         [](Project& p) {
             Deck d = p.decks.front();
             d.spans = {500};
             p.decks.assign(10, d);
             p.supports.resize(11, p.supports.front());
             for (int i = 0; i < 10; ++i) {
                 p.decks[size_t(i)].support = {i, i + 1};
                 p.decks[size_t(i)].name = "D" + std::to_string(i + 1);
                 p.supports[size_t(i + 1)].name = "S" + std::to_string(i + 1);
             }
             p.embankmentLeft = p.embankmentRight = 10000;
             p.settings.seatSpacing = 0.1;
         },
         "/analysis/seat_spacing_m",
         "a spacing that keeps the model within 100000 seats (this one makes 2500"},
        {"single-span-24m", "a train step of 1 cm",
         [](Project& p) { p.settings.positionStep = 0.01; }, "/analysis/position_step_m",
         "a step that keeps the analysis within 200000 solves (this one asks for 454459"},
        {"single-span-24m", "ten trains on a 10 cm step (one alone keeps within the limit)",
         [](Project& p) {
             p.settings.positionStep = 0.1;
             p.loads.trains.assign(10, p.loads.trains.front());
         },
         "/analysis/position_step_m",
         "a step that keeps the analysis within 200000 solves (this one asks for "},
        {"single-span-24m", "ten thousand trains at a thousand listed positions",
         [](Project& p) {
             p.loads.trains.assign(10000, p.loads.trains.front());
             for (int x = 0; x < 1000; ++x) p.settings.positions.push_back(x);
         },
         "/analysis/positions",
         "fewer positions, to keep the analysis within 200000 solves (these ask for "},
        {"ten-spans-32m-elastic-piers", "a thousand increments per train position",
         [](Project& p) { p.settings.trainIncrements = 1000; }, "/analysis/train_increments",
         "settings that keep the work within 5e+09 (solves x load increments x unknowns; this "
         "one asks for "},
        // 1.7e9 counted by unknowns alone, but each of the eight tracks widens
        // the factors' rows: about an hour's work, refused.
        {"single-span-24m", "eight alike tracks between 2 km embankments",
         [](Project& p) {
             p.embankmentLeft = p.embankmentRight = 2000;
             p.trackName = "T1";
             for (int t = 2; t <= 8; ++t)
                 p.moreTracks.push_back({"T" + std::to_string(t), p.rail, p.track, {}});
         },
         "/analysis/position_step_m", "settings that keep the work within 5e+09"},
        {"single-span-24m", "seats 10 cm apart along 1 km embankments on a short step",
         [](Project& p) {
             p.embankmentLeft = p.embankmentRight = 1000;
             p.settings.seatSpacing = 0.1;
             p.settings.positionStep = 0.05;
         },
         "/analysis/position_step_m", "settings that keep the work within 5e+09"},
    };
    Project oneTrain = Example("single-span-24m");
    oneTrain.settings.positionStep = 0.1;
    EXPECT_TRUE(CheckProject(oneTrain).empty());
    // A 3.2 km viaduct at the default step, each action alone included, runs:
    // the hundred 32 m decks of the ten's piers (about 110 000 solves).
    Project viaduct = Example("ten-spans-32m-elastic-piers");
    const Deck deck = viaduct.decks.front();
    const Support pier = viaduct.supports[1], abutment = viaduct.supports.back();
    viaduct.decks.clear();
    viaduct.supports.resize(1);
    for (int i = 0; i < 100; ++i) {
        viaduct.decks.push_back(deck);
        viaduct.decks.back().name = "D" + std::to_string(i + 1);
        viaduct.decks.back().support = {i, i + 1};
        viaduct.supports.push_back(i + 1 < 100 ? pier : abutment);
        viaduct.supports.back().name = "S" + std::to_string(i + 1);
    }
    EXPECT_GT(SizeOf(viaduct).solves, 100000);
    const auto viaductIssues = CheckProject(viaduct);
    EXPECT_TRUE(viaductIssues.empty())
        << viaductIssues.front().key << ": " << viaductIssues.front().expected;
    for (const auto& c : cases) {
        Project p = Example(c.example);
        c.edit(p);
        const auto issues = CheckProject(p);
        ASSERT_EQ(issues.size(), 1u) << c.what;
        EXPECT_EQ(issues.front().key, c.key) << c.what;
        EXPECT_EQ(issues.front().expected.rfind(c.expected, 0), 0u)
            << c.what << ": " << issues.front().expected;
    }
}

}  // namespace
}  // namespace cwr::interaction
