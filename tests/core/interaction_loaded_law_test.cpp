// The track under the train: for pairs of unloaded and loaded laws (equal and
// unequal elastic slips, bilinear and table), a seat whose train arrives on
// untouched track resists exactly as the loaded law alone along every slip
// history (monotonic, reversal, reloading), and one whose unloaded spring
// already carries force keeps that force at the train's arrival and never
// exceeds what the loaded law holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "interaction/laws/resistance_law.h"

namespace cwr::interaction {
namespace {

ResistanceLaw Table(std::vector<double> slipMm, std::vector<double> kNPerM) {
    ResistanceLaw law;
    for (size_t i = 0; i < slipMm.size(); ++i) {
        law.slip.push_back(slipMm[i] * 1e-3);
        law.force.push_back(kNPerM[i] * 1e3);
    }
    law.table = true;
    return law;
}

struct Pair {
    const char* what;
    ResistanceLaw unloaded, loaded;
    bool parallel;  // the difference works in parallel (else the loaded law replaces)
};

std::vector<Pair> Pairs() {
    return {
        {"bilinear, same u0", MakeBilinearLaw(20e3, 2e-3), MakeBilinearLaw(60e3, 2e-3), true},
        {"bilinear, loaded u0 smaller", MakeBilinearLaw(20e3, 2e-3), MakeBilinearLaw(60e3, 0.5e-3),
         false},
        {"bilinear, loaded u0 larger", MakeBilinearLaw(40e3, 0.5e-3), MakeBilinearLaw(60e3, 2e-3),
         false},
        {"tables, one scaled from the other", Table({1, 3}, {10, 20}), Table({1, 3}, {30, 60}),
         true},
        {"tables, other slips", Table({0.5, 2}, {8, 20}), Table({0.5, 1.5}, {40, 60}), false},
        {"bilinear unloaded, table loaded", MakeBilinearLaw(20e3, 2e-3), Table({1, 2}, {30, 60}),
         false},
        {"table with a flat stretch", Table({0.5, 1, 2}, {10, 10, 20}), Table({0.5, 3}, {30, 60}),
         false},
    };
}

// Slips in m: out to 4 mm, back to -4 mm, out again to 4 mm, with a small
// cycle inside the elastic range on the way.
std::vector<double> SlipPath(double from) {
    std::vector<double> path;
    auto to = [&path](double a, double b) {
        // Steps that never land on a corner of the laws, where the tangent is either side's.
        const int n = int(std::ceil(std::fabs(b - a) / 0.07));
        for (int i = 1; i <= n; ++i) path.push_back((a + (b - a) * i / n) * 1e-3);
    };
    to(from, from + 0.2);
    to(from + 0.2, from);
    to(from, 4);
    to(4, -4);
    to(-4, 2.05);
    to(2.05, 4);
    return path;
}

// One seat's track driven along a path, its histories committed at every step.
struct Seat {
    PreparedLaw base, extra;
    LoadedExtra loaded;
    SlipHistory baseHistory, extraHistory;
    Seat(const Pair& p) : base(p.unloaded), loaded(MakeLoadedExtra(p.loaded, p.unloaded)) {
        extra = PreparedLaw(loaded.law);
    }
    void Arrive(double u) { extraHistory = ArrivalHistory(loaded, u, base(baseHistory, u).force); }
    LoadedResponse Move(double u) {
        const LoadedResponse r =
            EvaluateLoaded(base, extra, loaded.replaces, baseHistory, extraHistory, u);
        baseHistory = r.base.history;
        extraHistory = r.extra.history;
        return r;
    }
};

TEST(InteractionLoadedLaw, OnUntouchedTrackEveryPairIsTheLoadedLawAlongEveryHistory) {
    for (const Pair& p : Pairs()) {
        Seat seat(p);
        EXPECT_EQ(seat.loaded.replaces, !p.parallel) << p.what;
        seat.Arrive(0);
        const PreparedLaw lone(p.loaded);
        SlipHistory loneHistory;
        const double scale = p.loaded.force.back();
        for (double u : SlipPath(0)) {
            const LoadedResponse r = seat.Move(u);
            const ResistanceResponse expected = lone(loneHistory, u);
            loneHistory = expected.history;
            ASSERT_NEAR(r.force, expected.force, 1e-9 * scale) << p.what << " at " << u * 1e3;
            ASSERT_NEAR(r.tangent, expected.tangent, 1e-6 * scale / p.loaded.slip[0])
                << p.what << " at " << u * 1e3;
        }
    }
}

// The case that gave 75 kN/m: unloaded 20 kN/m at 2 mm, loaded 60 kN/m at
// 0.5 mm, 2.05 mm of monotonic slip.
TEST(InteractionLoadedLaw, ASmallerLoadedSlipHoldsTheLoadedPlateau) {
    Seat seat(Pairs()[1]);
    seat.Arrive(0);
    for (double u = 0.05e-3; u < 2.05e-3; u += 0.05e-3) seat.Move(u);
    EXPECT_NEAR(seat.Move(2.05e-3).force, 60e3, 1e-6);
}

// The train arriving where the unloaded spring has slid (3 mm) or is partly
// loaded (0.3 mm): the force runs on from what it was, and stays within the
// larger of the two plateaus along the whole path.
TEST(InteractionLoadedLaw, ATrainArrivingOnLoadedTrackKeepsWhatItCarries) {
    for (const Pair& p : Pairs())
        for (double arrival : {3.0, 0.3, -3.0}) {
            Seat seat(p);
            double carried = 0;
            for (double u : {arrival * 0.5e-3, arrival * 1e-3}) {
                const ResistanceResponse r = seat.base(seat.baseHistory, u);
                seat.baseHistory = r.history;
                carried = r.force;
            }
            seat.Arrive(arrival * 1e-3);
            const double most = std::max(p.loaded.force.back(), p.unloaded.force.back());
            EXPECT_NEAR(seat.Move(arrival * 1e-3).force, carried, 1e-9 * most)
                << p.what << ", arriving at " << arrival;
            for (double u : SlipPath(arrival)) {
                const LoadedResponse r = seat.Move(u);
                ASSERT_LE(std::fabs(r.force), most * (1 + 1e-12))
                    << p.what << ", arriving at " << arrival << ", at " << u * 1e3;
                ASSERT_GE(r.tangent, 0) << p.what << " at " << u * 1e3;
            }
        }
}

}  // namespace
}  // namespace cwr::interaction
