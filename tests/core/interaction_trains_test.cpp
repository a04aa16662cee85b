// Several trains in one analysis: the ZK load's diagram, every train through
// every position, each case loaded by its own train, and the envelopes naming
// the train of their governing case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/analysis/analysis.h"
#include "interaction/model/mesh.h"
#include "interaction/model/model.h"
#include "interaction/model/train_models.h"
#include "interaction/output/case_text.h"
#include "interaction_compare.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

double Total(const TrainModel& t) {
    double sum = 0;
    for (const auto& part : t.parts)
        sum += part.point ? part.value : part.value * (part.to - part.from);
    return sum;
}

// ZK: 64 kN/m up to 0.8 m before the first of four 200 kN axles 1.6 m apart,
// 64 kN/m from 0.8 m after the last, centred in the train like LM71's.
TEST(Trains, ZkIsTheChineseStandardLoad) {
    const TrainModel zk = Zk(1.0, 300);
    EXPECT_EQ(zk.name, "ZK");
    ASSERT_EQ(zk.parts.size(), 6u);
    EXPECT_EQ(zk.parts[0].point, false);
    EXPECT_DOUBLE_EQ(zk.parts[0].from, 0);
    EXPECT_DOUBLE_EQ(zk.parts[0].to, 146.8);
    EXPECT_DOUBLE_EQ(zk.parts[0].value, 64e3);
    for (int k = 0; k < 4; ++k) {
        const TrainLoadPart& axle = zk.parts[size_t(1 + k)];
        EXPECT_TRUE(axle.point);
        EXPECT_NEAR(axle.from, 147.6 + 1.6 * k, 1e-12);
        EXPECT_DOUBLE_EQ(axle.value, 200e3);
    }
    EXPECT_DOUBLE_EQ(zk.parts[5].from, 153.2);
    EXPECT_DOUBLE_EQ(zk.parts[5].to, 300);
    EXPECT_NEAR(Total(zk), 4 * 200e3 + 64e3 * (300 - 6.4), 1e-6);
    // Scaled by a factor the file gives, and built by the name the file uses.
    EXPECT_NEAR(Total(StandardTrain("ZK", 1.1, 100)), 1.1 * (800e3 + 64e3 * 93.6), 1e-6);
    EXPECT_EQ(DefaultClassification("ZK"), 1.0);
    EXPECT_EQ(DefaultClassification("LM71"), kDefaultClassification);
}

TEST(Trains, NamesTellTrainsOfTheSameModelApart) {
    const TrainModel user{"user", {{0, 10, 1e3, false}}, 10, 1.0};
    const struct {
        std::vector<TrainModel> trains;
        std::vector<std::string> names;
    } cases[] = {
        {{DefaultTrain()}, {"LM71"}},
        {{DefaultTrain(), Sw0(1.33), Zk(1, 300)}, {"LM71", "SW/0", "ZK"}},
        {{user, DefaultTrain(), user}, {"user #1", "LM71", "user #3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TrainNames(c.trains), c.names);
}

// Three 24 m decks on elastic piers, coarse steps.
Project SmallBridge() {
    return ThreeElasticDecks();
}

// A long light train and a short heavy one: the long one brakes over more of
// the bridge, the short one bends the decks more.
const TrainModel kLong{"long", {{0, 80, 80e3, false}}, 80, 1.0};
const TrainModel kHeavy{"heavy", {{0, 12, 400e3, false}}, 12, 1.0};

// The cases of several trains are those of each train alone, train by train,
// each knowing its train; the size counts agree with the cases made.
TEST(Trains, EveryTrainRunsThroughEveryPosition) {
    Project both = SmallBridge();
    both.loads.trains = {kLong, kHeavy, Sw0(1.0)};
    const Mesh m = BuildMesh(both);
    const auto all = TrainCases(both, m.bridgeStart, m.bridgeEnd);
    std::vector<TrainCase> expected;
    for (int k = 0; k < 3; ++k) {
        Project one = both;
        one.loads.trains = {both.loads.trains[size_t(k)]};
        auto alone = TrainCases(one, m.bridgeStart, m.bridgeEnd);
        for (auto& c : alone) c.train = k;
        expected.insert(expected.end(), alone.begin(), alone.end());
    }
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const TrainCase &a = all[i], &b = expected[i];
        EXPECT_EQ(std::tie(a.headX, a.forward, a.braking, a.atTail, a.train),
                  std::tie(b.headX, b.forward, b.braking, b.atTail, b.train))
            << i;
    }
    EXPECT_EQ(SizeOf(both).trainCases, long(all.size()));
    EXPECT_EQ(PlannedSolves(both), SizeOf(both).solves);
    // Each case is loaded by its own train: the heavy one's load on the
    // decks, at the same head position, is the heavier by far.
    const InteractionModel model(both);
    const TrainCase onLong{40, true, true, false, 0}, onHeavy{40, true, true, false, 1};
    const TrainLoads l = MakeTrainLoads(model, Loading{}, onLong),
                     h = MakeTrainLoads(model, Loading{}, onHeavy);
    const auto seated = [](const TrainLoads& t) {
        return std::count(t.loadedSeats.begin(), t.loadedSeats.end(), 1);
    };
    EXPECT_GT(seated(l), 4 * seated(h));
    double vertical[2] = {0, 0};
    for (size_t i = 0; i < l.loading.deckLoad.size(); ++i) {
        vertical[0] += std::fabs(l.loading.deckLoad[i]);
        vertical[1] += std::fabs(h.loading.deckLoad[i]);
    }
    EXPECT_GT(vertical[1], vertical[0]);
}

// With two trains each envelope takes, seat by seat, the train that governs
// there alone, and its case names that train; one train's cases name none.
TEST(Trains, TheGoverningTrainIsNamed) {
    Project both = SmallBridge();
    both.loads.trains = {kLong, kHeavy};
    Project longOnly = both, heavyOnly = both;
    longOnly.loads.trains = {kLong};
    heavyOnly.loads.trains = {kHeavy};
    const InteractionResults r = RunInteraction(both), a = RunInteraction(longOnly),
                             b = RunInteraction(heavyOnly);
    ASSERT_TRUE(r.converged && a.converged && b.converged) << FailureCaseName(r.failure);
    EXPECT_EQ(r.trainNames, (std::vector<std::string>{"long", "heavy"}));
    EXPECT_TRUE(a.trainNames.empty());
    EXPECT_EQ(CaseName(a, 0, 0).rfind("夏季 正向 制动 车头 x=", 0), 0u) << CaseName(a, 0, 0);
    int governed[2] = {0, 0};
    for (int season = 0; season < 2; ++season) {
        const Envelope &e = r.seasons[season].train, &ea = a.seasons[season].train,
                       &eb = b.seasons[season].train;
        for (size_t s = 0; s < e.max.size(); ++s) {
            const double va = ea.max[s], vb = eb.max[s];
            const double scale = std::max(std::fabs(va), std::fabs(vb));
            EXPECT_NEAR(e.max[s], std::max(va, vb), 1e-3 * scale + 10) << s;
            // Where one train clearly governs, the envelope names it.
            if (std::fabs(va - vb) < 0.05 * scale || scale < 1e3) continue;
            const int winner = va > vb ? 0 : 1;
            const TrainCase& c = r.cases[size_t(e.maxCase[s])];
            EXPECT_EQ(c.train, winner) << s;
            const std::string name = CaseName(r, season, e.maxCase[s]);
            const std::string expected =
                SeasonName(season) + " " + (winner == 0 ? "long" : "heavy") + " ";
            EXPECT_EQ(name.rfind(expected, 0), 0u) << name;
            ++governed[winner];
        }
    }
    // Each train governs somewhere: the test tells the trains apart.
    EXPECT_GT(governed[0], 0);
    EXPECT_GT(governed[1], 0);
}

// LM71 600 m long over three decks with 60 m embankments covers the whole
// model with its uniform load at many positions, its axles off the decks:
// those positions load the model alike and are solved once. The same train
// whose uniform load drifts by a part in 10^13 per metre bends the decks a
// little differently at every position, so its combined and vertical cases
// are all solved (braking and traction alone, without the train's weight,
// still repeat), and it agrees on every result.
TEST(Trains, PositionsThatLoadTheModelAlikeAreSolvedOnce) {
    Project p = SmallBridge();
    p.loads.trains = {Lm71(1.33, 600)};
    Project drifting = p;
    TrainModel& t = drifting.loads.trains[0];
    std::vector<TrainLoadPart> parts;
    for (const TrainLoadPart& part : t.parts) {
        if (part.point) {
            parts.push_back(part);
            continue;
        }
        for (double from = part.from; from < part.to; from += 1.0)
            parts.push_back({from, std::min(part.to, from + 1.0),
                             part.value * (1 + 1e-13 * double(parts.size())), false});
    }
    t.parts = parts;
    const InteractionResults r = RunInteraction(p), s = RunInteraction(drifting);
    ASSERT_TRUE(r.converged && s.converged);
    EXPECT_LT(s.solves, PlannedSolves(drifting));
    EXPECT_LT(double(r.solves), 0.8 * double(s.solves));
    ExpectSameResults(r, s);
}

}  // namespace
}  // namespace cwr::interaction
