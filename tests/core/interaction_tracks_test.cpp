// Several tracks on one deck: the file's track list read, written and
// refused; each track its own rail beam over the same stations, tied to the
// shared deck through its own springs, with the unknowns numbered across the
// tracks so the tangent's profile stays narrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "interaction/analysis/analysis.h"
#include "interaction/io/project_checks.h"
#include "interaction/io/project_file.h"
#include "interaction/linalg/profile_ldlt.h"
#include "interaction/model/model.h"
#include "interaction/model/track_images.h"
#include "interaction/output/case_text.h"
#include "interaction/output/interaction_report.h"
#include "interaction/output/interaction_workbook.h"
#include "interaction/solve/solver.h"
#include "interaction/solve/spring_state.h"
#include "interaction/solve/structure_forces.h"
#include "interaction_compare.h"
#include "interaction_fixtures.h"

namespace cwr::interaction {
namespace {

// A one-track file's text, whose top-level rail, devices and track the tests
// move into a track list.
const std::string kHead = R"({
  "format": "cwr-bridge-interaction",
  "version": 1,
  "title": "two tracks",
  "decks": [{"name": "D1", "spans_m": [32], "E_MPa": 34500, "A_m2": 7.8, "I_m4": 11.5,
             "bearings": ["fixed", "movable"]}],
)";
const std::string kTrack =
    R"("track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
              "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 15, "u0_mm": 2}}})";
const std::string kWinterTrack =
    R"("track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 40, "u0_mm": 2}},
              "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 15, "u0_mm": 2}},
              "winter": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 60,
                                                 "u0_mm": 0.5}}}})";

std::string TwoTracksFile() {
    return kHead + R"(  "tracks": [
    {"name": "上行", "rail": {"area_cm2": 153.4, "e_rail_m": 0.3}, )" +
           kTrack + R"(},
    {"name": "下行", "rail": {"area_cm2": 130.2}, "expansion_devices_m": [-0.5], )" +
           kWinterTrack + R"(}
  ]
})";
}

TEST(InteractionTracksFile, ATrackListReadsEachTrackAndWritesBackAsItself) {
    Project p;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(TwoTracksFile(), p, error)) << error.Text();
    ASSERT_EQ(TrackCount(p), 2);
    const std::vector<TrackSpec> tracks = ProjectTracks(p);
    EXPECT_EQ(tracks[0].name, "上行");
    EXPECT_EQ(tracks[1].name, "下行");
    EXPECT_DOUBLE_EQ(tracks[0].rail.area, 153.4e-4);
    EXPECT_DOUBLE_EQ(tracks[0].rail.eRail, 0.3);
    EXPECT_DOUBLE_EQ(tracks[1].rail.area, 130.2e-4);
    EXPECT_DOUBLE_EQ(tracks[1].rail.eRail, RailSection().eRail);
    EXPECT_TRUE(tracks[0].expansionDevices.empty());
    EXPECT_EQ(tracks[1].expansionDevices, std::vector<double>{-0.5});
    EXPECT_DOUBLE_EQ(tracks[0].track.bridgeUnloaded.force[0], 20e3);
    EXPECT_DOUBLE_EQ(tracks[1].track.bridgeUnloaded.force[0], 40e3);
    // Each track takes its own winter laws; any track's make a winter model.
    EXPECT_FALSE(HasWinterLaws(tracks[0].track));
    EXPECT_DOUBLE_EQ(tracks[1].track.winterBridgeUnloaded.force[0], 60e3);
    EXPECT_TRUE(HasWinterLaws(p));
    const InteractionModel winter(p, true);
    EXPECT_DOUBLE_EQ(winter.trackLaws[0].bridge.force[0], 20e3);
    EXPECT_DOUBLE_EQ(winter.trackLaws[1].bridge.force[0], 60e3);

    const std::string written = WriteProject(p);
    EXPECT_NE(written.find("\"tracks\""), std::string::npos);
    EXPECT_EQ(written.find("\"track\": {\n    \"bridge\""), std::string::npos)
        << "no top-level track beside the list";
    Project back;
    ASSERT_TRUE(ReadProject(written, back, error)) << error.Text();
    EXPECT_EQ(WriteProject(back), written);
}

TEST(InteractionTracksFile, OneTrackWritesNoTrackList) {
    Project p;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(kHead + kTrack + "}", p, error)) << error.Text();
    EXPECT_EQ(TrackCount(p), 1);
    const std::string written = WriteProject(p);
    EXPECT_EQ(written.find("\"tracks\""), std::string::npos);
    EXPECT_NE(written.find("\"track\""), std::string::npos);
}

TEST(InteractionTracksFile, BadTrackListsAreRefusedAtTheirKey) {
    const std::string both =
        "either \"tracks\" or the top-level \"rail\", \"track\" and "
        "\"expansion_devices_m\", not both";
    const std::string name = "a track name, not empty and unlike the other tracks' names";
    const std::string one = R"({"name": "A", )" + kTrack + "}";
    // Nine alike tracks: past the limit, refused before any is read.
    std::string nine;
    for (int k = 0; k < 9; ++k)
        nine += (k ? ", " : "") + std::string(R"({"name": "T)") + std::to_string(k) + "\", " +
                kTrack + "}";
    struct Bad {
        const char* what;
        std::string tracks;  // the text after the decks
        const char* key;
        std::string expected;
    };
    const Bad cases[] = {
        {"tracks and a top-level track", R"("tracks": [)" + one + "], " + kTrack, "/tracks", both},
        {"tracks and a top-level rail", R"("rail": {"area_cm2": 100}, "tracks": [)" + one + "]",
         "/tracks", both},
        {"tracks and top-level devices", R"("expansion_devices_m": [1], "tracks": [)" + one + "]",
         "/tracks", both},
        {"an empty list", R"("tracks": [])", "/tracks", "a list of 1 to 8 tracks"},
        {"not a list", R"("tracks": {})", "/tracks", "a list of 1 to 8 tracks"},
        {"nine tracks", R"("tracks": [)" + nine + "]", "/tracks", "a list of 1 to 8 tracks"},
        {"two tracks of one name", R"("tracks": [)" + one + ", " + one + "]", "/tracks/1/name",
         name},
        {"a track without a name", R"("tracks": [)" + one + R"(, {)" + kTrack + "}]",
         "/tracks/1/name", name},
        {"a track without laws", R"("tracks": [)" + one + R"(, {"name": "B"}])", "/tracks/1/track",
         "this key (it is missing)"},
        {"a misspelt key in a track",
         R"("tracks": [)" + one + R"(, {"name": "B", "rails": {}, )" + kTrack + "}]",
         "/tracks/1/rails", "no such key here"},
        {"a device off the rail",
         R"("tracks": [)" + one + R"(, {"name": "B", "expansion_devices_m": [900], )" + kTrack +
             "}]",
         "/tracks/1/expansion_devices_m/0", "a position between the fixed rail ends"},
    };
    for (const Bad& c : cases) {
        Project p;
        ProjectFileError error;
        EXPECT_FALSE(ReadProject(kHead + c.tracks + "}", p, error)) << c.what;
        EXPECT_EQ(error.key, c.key) << c.what;
        EXPECT_EQ(error.expected, c.expected) << c.what;
    }
}

// Two identical tracks: each seat of the second track lies above the deck
// node of the first's, at the same x.
Project TwoTracksOf(const Project& one) {
    Project p = one;
    p.trackName = "线1";
    p.moreTracks = {{"线2", p.rail, p.track, p.expansionDevices}};
    return p;
}

// Tracks added one by one (as the desktop program adds them) are held to
// the same limit as the file's list: eight pass, a ninth is refused at once.
TEST(InteractionTracksFile, NoMoreThanEightTracksOnOneDeck) {
    Project p = TwoTracksOf(ThreeElasticDecks());
    while (TrackCount(p) < 8)
        p.moreTracks.push_back({"线" + std::to_string(TrackCount(p) + 1), p.rail, p.track, {}});
    EXPECT_TRUE(CheckProject(p).empty());
    p.moreTracks.push_back({"线9", p.rail, p.track, {}});
    const auto issues = CheckProject(p);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].key, "/tracks");
    EXPECT_EQ(issues[0].expected, kTracksExpected);
}

// One track standing for both: the rails, the track's laws and its seat
// springs twice as strong.
Project DoubledTrack(const Project& one) {
    Project p = one;
    p.rail.area *= 2;
    p.rail.inertia *= 2;
    for (ResistanceLaw* law : {&p.track.bridgeUnloaded, &p.track.bridgeLoaded,
                               &p.track.embankmentUnloaded, &p.track.embankmentLoaded})
        for (double& f : law->force) f *= 2;
    p.track.seats.compression *= 2;
    p.track.seats.uplift *= 2;
    p.track.seats.clamp *= 2;
    return p;
}

StateResults WinterTemperature(const InteractionModel& model) {
    Loading winter;
    winter.deckTemp = -35;
    winter.railTemp = -50;
    const StepOutcome o = SolveStep(model, InitialState(model), Loading{}, winter, {}, 4);
    EXPECT_TRUE(o.converged);
    return Evaluate(model, o.state, winter);
}

// Where a device cuts the rails, each track's rail is free of its own
// restrained temperature force E·A·α·ΔT (the force beside the cut is the
// little the resistance of one seat adds): a rail half as heavy as the
// track beside it releases half as much.
TEST(InteractionTracks, EachRailReleasesItsOwnTemperatureForceAtItsDevice) {
    Project p = TwoTracksOf(ThreeElasticDecks());
    p.moreTracks[0].rail.area *= 0.5;
    const double device = 36.1;  // the middle of the second deck
    p.expansionDevices = p.moreTracks[0].expansionDevices = {device};
    const InteractionModel model(p);
    const StateResults r = WinterTemperature(model);
    const Mesh& m = model.mesh;
    for (int t = 0; t < 2; ++t) {
        const auto& rail = t == 0 ? p.rail : p.moreTracks[0].rail;
        const double released = rail.youngs * rail.area * rail.alpha * -50;
        int beside = 0;
        while (m.railX[size_t(SeatOf(m, t, beside + 1))] < device) ++beside;
        for (int i : {beside, beside + 1})
            EXPECT_NEAR(r.railForce[size_t(SeatOf(m, t, i))], released, 0.02 * std::fabs(released))
                << "track " << t << " seat " << i;
    }
}

TEST(InteractionTracks, IdenticalTracksStressTheirRailsAsOneTrackOfDoubledForces) {
    for (const bool railBeam : {true, false}) {
        Project one = ThreeElasticDecks();
        one.rail.eRail = 0.3;
        one.settings.railBeam = railBeam;
        const InteractionModel two(TwoTracksOf(one)), doubled(DoubledTrack(one));
        const StateResults r2 = WinterTemperature(two), rd = WinterTemperature(doubled);
        const int n = two.mesh.seatsPerTrack;
        ASSERT_EQ(n, int(doubled.mesh.railX.size()));
        ASSERT_EQ(int(two.mesh.railX.size()), 2 * n);
        double largest = 0;
        for (double f : rd.railForce) largest = std::max(largest, std::fabs(f));
        ASSERT_GT(largest, 100e3);
        for (int i = 0; i < n; ++i)
            for (int t = 0; t < 2; ++t) {
                // The same stress: each track's force over its area, against
                // the doubled force over the doubled area.
                const double force = r2.railForce[size_t(SeatOf(two.mesh, t, i))];
                EXPECT_NEAR(2 * force, rd.railForce[size_t(i)], 1e-7 * largest)
                    << "beam " << railBeam << " track " << t << " seat " << i;
                EXPECT_NEAR(r2.slip[size_t(SeatOf(two.mesh, t, i))], rd.slip[size_t(i)], 1e-9);
            }
        // Both tracks pull on the deck: the supports take the doubled track's forces.
        for (size_t s = 0; s < rd.supportForce.size(); ++s)
            EXPECT_NEAR(r2.supportForce[s], rd.supportForce[s], 1e-7 * largest) << s;
    }
}

TEST(InteractionTracks, EachTrackHasItsOwnRailDevicesAndLaws) {
    Project one = ThreeElasticDecks();
    Project p = TwoTracksOf(one);
    // The second track's rail is cut at the first joint; the first's is whole.
    p.moreTracks[0].expansionDevices = {24.05};
    p.moreTracks[0].rail.eRail = 0.2;
    const InteractionModel model(p);
    const Mesh& m = model.mesh;
    const int n = m.seatsPerTrack;
    const int cut = RailElementAt(m, 24.05, 1);
    EXPECT_EQ(cut, n + RailElementAt(m, 24.05));
    EXPECT_TRUE(m.railElementOpen[size_t(cut)]);
    EXPECT_FALSE(m.railElementOpen[size_t(RailElementAt(m, 24.05))]);
    // Nothing ties the first track's far right end to the second's far left.
    EXPECT_TRUE(m.railElementOpen[size_t(n - 1)]);
    EXPECT_EQ(m.railDof[size_t(n - 1)], -1);
    EXPECT_EQ(m.railDof[size_t(n)], -1);
    EXPECT_DOUBLE_EQ(SlipDofs(m, SeatOf(m, 1, n / 2)).g[1], 0.2);
    EXPECT_DOUBLE_EQ(SlipDofs(m, n / 2).g[1], one.rail.eRail);

    // Under the winter temperature the cut opens in the second track alone:
    // its rail there loses the force the cold rail holds elsewhere.
    const StateResults r = WinterTemperature(model);
    const double released = one.rail.youngs * one.rail.area * one.rail.alpha * 50;
    EXPECT_LT(r.railForce[size_t(cut)], -0.9 * released);
    EXPECT_GT(r.railForce[size_t(RailElementAt(m, 24.05))], -0.5 * released);
}

// The widest row of the tangent's profile, the supports' rows (which reach
// back to their decks' far nodes) left out.
int ProfileReach(const InteractionModel& model) {
    const Mesh& m = model.mesh;
    std::vector<std::pair<int, int>> pattern;
    const EntrySink sink{nullptr, &pattern};
    AddLinearTangent(m, Loading{}, sink);
    AddSeatTangent(m, SeatTerms(model), {}, {}, {}, sink);
    AddLinkTangent(m, {}, sink);
    std::vector<int> first(size_t(m.dofCount));
    for (int i = 0; i < m.dofCount; ++i) first[size_t(i)] = i;
    for (auto [a, b] : pattern) {
        if (a < b) std::swap(a, b);
        first[size_t(a)] = std::min(first[size_t(a)], b);
    }
    int reach = 0;
    for (int i = 0; i < m.dofCount; ++i)
        if (std::find(m.supportDof.begin(), m.supportDof.end(), i) == m.supportDof.end())
            reach = std::max(reach, i - first[size_t(i)]);
    return reach;
}

TEST(InteractionTracks, TheProfileWidensByTheSecondTracksUnknownsAtAStationOnly) {
    for (const bool railBeam : {true, false}) {
        Project one = ThreeElasticDecks();
        one.settings.railBeam = railBeam;
        const InteractionModel single(one), two(TwoTracksOf(one));
        const int railUnknowns = railBeam ? 3 : 1;
        EXPECT_EQ(two.mesh.dofCount,
                  single.mesh.dofCount + railUnknowns * (single.mesh.seatsPerTrack - 2));
        // Numbered station by station, a row reaches back over one more
        // station's worth of the second track's rail, not over a whole track.
        EXPECT_LE(ProfileReach(two), ProfileReach(single) + 2 * railUnknowns) << railBeam;
        EXPECT_LT(ProfileReach(two), 4 * ProfileReach(single)) << railBeam;
    }
}

// Braking on the first track with an accelerating train on the second,
// running the other way over the same stretch: both push the deck towards +x.
struct PairRun {
    InteractionModel model;
    TrainLoads loads;
    StateResults r;
};
PairRun SolvePair(const Project& p, const TrainCase& c) {
    PairRun run{InteractionModel(p), {}, {}};
    run.loads = MakeTrainLoads(run.model, Loading{}, c);
    const StepOutcome o = SolveStep(run.model, InitialState(run.model), Loading{},
                                    run.loads.loading, run.loads.loadedSeats, 1);
    EXPECT_TRUE(o.converged);
    run.r = Evaluate(run.model, o.state, run.loads.loading);
    return run;
}

Project TwoTrackBridge() {
    Project p = TwoTracksOf(ThreeElasticDecks());
    p.loads.trains = {Lm71(1.33, 300)};
    return p;
}

TEST(InteractionTracks, BrakingOnOneTrackWithTractionOnTheOtherBalancesOnTheSupports) {
    // The rails cut at both abutments: the decks take every force the trains
    // put on the rails above them.
    Project p = TwoTrackBridge();
    const double end = 3 * 24 + 2 * 0.1;
    p.expansionDevices = {-0.05, end + 0.05};
    p.moreTracks[0].expansionDevices = p.expansionDevices;
    const TrainCase c{end, true, true, false, 0, 0, 1};
    const PairRun run = SolvePair(p, c);
    double applied = 0;
    for (int t = 0; t < 2; ++t) {
        double onTrack = 0;
        for (int i = 0; i < run.model.mesh.seatsPerTrack; ++i)
            onTrack += run.loads.loading.railForce[size_t(SeatOf(run.model.mesh, t, i))];
        EXPECT_GT(onTrack, 0.0) << "track " << t << " pushes towards +x";
        applied += onTrack;
    }
    // Braking over the whole loaded deck, traction up to its classified cap.
    EXPECT_NEAR(applied, 1.33 * 20e3 * (3 * 24) + 1.33 * 1000e3, 1.33 * 20e3 * 1.0);
    double supports = 0;
    for (double f : run.r.supportForce) supports += f;
    EXPECT_NEAR(supports, applied, 50.0);
}

TEST(InteractionTracks, TheBrakingTrackIsCompressedAheadOfItsTrain) {
    const Project p = TwoTrackBridge();
    const double end = 3 * 24 + 2 * 0.1;
    const PairRun pair = SolvePair(p, {end, true, true, false, 0, 0, 1});
    const PairRun alone = SolvePair(p, {end, true, true, false, 0, 0, -1});
    const Mesh& m = pair.model.mesh;
    auto extreme = [&](const StateResults& r, int track, double from, double to, int sign) {
        double v = 0;
        for (int i = 0; i < m.seatsPerTrack; ++i) {
            const size_t s = size_t(SeatOf(m, track, i));
            if (m.railX[s] >= from && m.railX[s] <= to)
                v = sign * std::max(sign * v, sign * r.railForce[s]);
        }
        return v;
    };
    // Ahead of the braking train (beyond the right abutment) its rail is
    // compressed, behind the bridge stretched; the accelerating train's
    // rail, pushed the same way by less, is compressed there by less.
    const double ahead1 = extreme(pair.r, 0, end, end + 20, -1);
    const double ahead2 = extreme(pair.r, 1, end, end + 20, -1);
    EXPECT_LT(ahead1, -200e3);
    EXPECT_LT(ahead2, 0.0);
    EXPECT_LT(ahead1, ahead2);
    EXPECT_GT(extreme(pair.r, 0, -20, 0, 1), 100e3);
    // Alone, the braking track carries the braking; the empty track only
    // what the deck, pushed by the braking, hands it: less than with the
    // second train accelerating on it.
    const double emptyAhead = extreme(alone.r, 1, end, end + 20, -1);
    EXPECT_LT(extreme(alone.r, 0, end, end + 20, -1), -200e3);
    EXPECT_GT(emptyAhead, ahead2);
    // The second train's traction pushes the deck further: the supports take more.
    double withPair = 0, withAlone = 0;
    for (size_t k = 0; k < pair.r.supportForce.size(); ++k) {
        withPair += pair.r.supportForce[k];
        withAlone += alone.r.supportForce[k];
    }
    EXPECT_GT(withPair, withAlone + 100e3);
}

TEST(InteractionTracks, CasesNameTheirTracks) {
    const std::vector<std::string> tracks{"线1", "线2"};
    struct Named {
        TrainCase c;
        const char* name;
        const char* vertical;  // the vertical load alone's name
    };
    const Named cases[] = {
        {{12.345, true, true, false, 0, 1, -1},
         "夏季 线2 正向 制动 车头 x=12.35 m",
         "夏季 线2 正向 车头 x=12.35 m"},
        {{12.345, false, false, true, 0, 0, -1},
         "夏季 线1 反向 牵引(车尾段) 车头 x=12.35 m",
         "夏季 线1 反向 车头 x=12.35 m"},
        {{12.345, true, true, false, 0, 0, 1},
         "夏季 正向 线1制动+线2牵引 车头 x=12.35 m",
         "夏季 正向 线1+线2 车头 x=12.35 m"},
        {{12.345, false, true, true, 0, 1, 0},
         "夏季 反向 线2制动+线1牵引(车尾段) 车头 x=12.35 m",
         "夏季 反向 线1+线2 车头 x=12.35 m"},
    };
    InteractionResults r;
    r.trackNames = tracks;
    for (const Named& n : cases) {
        r.cases = {n.c};
        EXPECT_EQ(CaseName(r, 0, 0), n.name);
        if (n.c.braking && !n.c.atTail) {
            EXPECT_EQ(GroupCaseName(r, 0, ActionGroup::kVertical, 0), n.vertical);
        }
    }
    // One track: the names as they always were.
    r.trackNames.clear();
    r.cases = {cases[0].c};
    EXPECT_EQ(CaseName(r, 0, 0), "夏季 正向 制动 车头 x=12.35 m");
}

TEST(InteractionTracks, TheCaseSetLoadsEachTrackAloneAndEachOrderedPair) {
    Project p = TwoTrackBridge();
    p.settings.positions = {40};
    const auto cases = TrainCases(p, 0, 72.2);
    int alone[2] = {0, 0}, pairs[2] = {0, 0};
    for (const TrainCase& c : cases) {
        if (c.other < 0) {
            ++alone[c.track];
            continue;
        }
        EXPECT_NE(c.track, c.other);
        EXPECT_TRUE(c.braking) << "the pair brakes on its first track";
        ++pairs[c.track];
    }
    // Per track alone both ways braking and accelerating (and the traction's
    // tail placement where the loaded bridge is longer than its length);
    // per pair both ways.
    EXPECT_EQ(alone[0], alone[1]);
    EXPECT_GE(alone[0], 4);
    EXPECT_EQ(pairs[0], pairs[1]);
    EXPECT_GE(pairs[0], 2);
    const Project one = ThreeElasticDecks();
    Project onePositions = one;
    onePositions.loads.trains = p.loads.trains;
    onePositions.settings.positions = {40};
    EXPECT_EQ(int(TrainCases(onePositions, 0, 72.2).size()), alone[0]);
}

// Identical tracks: whatever one track gets, the other gets in its turn, so
// the whole analysis gives both the same envelopes and checks.
TEST(InteractionTracks, IdenticalTracksGetTheSameEnvelopesAndChecksEach) {
    Project p = TwoTrackBridge();
    p.settings.positionStep = 12;
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged);
    ASSERT_EQ(r.trackNames.size(), 2u);
    const size_t n = size_t(r.seatsPerTrack);
    ASSERT_EQ(r.seatX.size(), 2 * n);
    double largest = 0;
    for (int season = 0; season < 2; ++season) {
        const Envelope& e = r.seasons[season].combined;
        for (size_t i = 0; i < n; ++i) {
            largest = std::max(largest, std::fabs(e.min[i]));
            EXPECT_NEAR(e.max[i], e.max[n + i], 1.0) << i;
            EXPECT_NEAR(e.min[i], e.min[n + i], 1.0) << i;
        }
    }
    EXPECT_GT(largest, 100e3);
    std::vector<std::string> names;
    for (const Check& c : r.checks) names.push_back(c.name);
    const std::vector<std::string> expected{"钢轨附加压应力(线1)",
                                            "钢轨附加拉应力(线1)",
                                            "钢轨附加压应力(线2)",
                                            "钢轨附加拉应力(线2)",
                                            "梁端相对位移(制动/牵引)",
                                            "梁端转角引起的顶面位移",
                                            "钢轨与梁相对位移(制动/牵引)(线1)",
                                            "钢轨与梁相对位移(制动/牵引)(线2)",
                                            "断轨缝(线1)",
                                            "断轨缝(线2)"};
    EXPECT_EQ(names, expected);
    for (size_t k : {0u, 6u, 8u})
        EXPECT_NEAR(r.checks[k].value, r.checks[k + (k == 0 ? 2 : 1)].value,
                    1e-3 * r.checks[k].value)
            << names[k];
}

// Three tracks, the first and the last alike: a case on the last is had
// from the same case on the first, its seats swapped with the first's; one
// on the middle track alone stands by itself.
TEST(InteractionTracks, CasesOnAlikeTracksNameTheCaseSolvedForThem) {
    Project p = TwoTrackBridge();
    p.moreTracks.push_back(p.moreTracks[0]);
    p.moreTracks[0].rail.area *= 1.1;  // the middle track differs
    EXPECT_FALSE(SameTrack(ProjectTracks(p)[0], ProjectTracks(p)[1]));
    EXPECT_TRUE(SameTrack(ProjectTracks(p)[0], ProjectTracks(p)[2]));
    p.settings.positions = {40};
    const std::vector<TrainCase> cases = TrainCases(p, 0, 72.2);
    const std::vector<CaseImage> images = CaseImages(p, cases);
    ASSERT_EQ(images.size(), cases.size());
    auto find = [&](int track, int other) {
        for (size_t c = 0; c < cases.size(); ++c)
            if (cases[c].track == track && cases[c].other == other && cases[c].forward &&
                cases[c].braking && !cases[c].atTail)
                return int(c);
        ADD_FAILURE() << track << "," << other;
        return -1;
    };
    struct Expected {
        int track, other, sourceTrack, sourceOther;
        std::vector<int> from;  // empty: solved itself
    };
    const Expected table[] = {{0, -1, 0, -1, {}},        {1, -1, 1, -1, {}},
                              {2, -1, 0, -1, {2, 1, 0}}, {0, 2, 0, 2, {}},
                              {2, 0, 0, 2, {2, 1, 0}},   {2, 1, 0, 1, {2, 1, 0}},
                              {1, 2, 1, 0, {2, 1, 0}},   {0, 1, 0, 1, {}}};
    for (const Expected& e : table) {
        SCOPED_TRACE(std::to_string(e.track) + "," + std::to_string(e.other));
        const int c = find(e.track, e.other);
        const CaseImage& image = images[size_t(c)];
        EXPECT_EQ(image.source, find(e.sourceTrack, e.sourceOther));
        if (e.from.empty())
            EXPECT_TRUE(IsSolved(images, size_t(c)));
        else
            EXPECT_EQ(image.tracks, e.from);
    }
}

// The cases had from their images give what solving them gives: the same
// bridge with a track's law marked as a table (alike in all it does, but no
// longer the same input) solves every case and agrees on every envelope,
// support force and check. Two identical tracks take about half the solves;
// three tracks whose first and last are alike map the tracks round.
TEST(InteractionTracks, IdenticalTracksSolveFewerCasesForTheSameResults) {
    const struct {
        int tracks;
        double solvedShare;  // at most this share of the solves of every case
    } layouts[] = {{2, 0.6}, {3, 0.8}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.tracks);
        Project p = TwoTrackBridge();
        p.settings.positionStep = 12;
        if (layout.tracks == 3) {
            p.moreTracks.push_back(p.moreTracks[0]);
            p.moreTracks[0].rail.area *= 0.8;  // the middle track differs
            p.moreTracks[1].name = "线3";
        }
        Project apart = p;
        apart.moreTracks.back().track.bridgeUnloaded.table = true;
        const InteractionResults r = RunInteraction(p), s = RunInteraction(apart);
        ASSERT_TRUE(r.converged && s.converged);
        EXPECT_LT(double(r.solves), layout.solvedShare * double(s.solves));
        ExpectSameResults(r, s);
    }
}

// With several tracks the JSON keeps the structure's keys where a one-track
// run has them and lists each track's own under "tracks"; the report gives
// each track its stress lines and its rail break, the supports once.
TEST(InteractionTracks, TheOutputsShowEachTrackAndTheStructureOnce) {
    Project p = TwoTrackBridge();
    p.moreTracks[0].name = "下行";
    p.moreTracks[0].rail.area = 0.8 * p.rail.area;
    p.settings.positionStep = 24;
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged);
    const auto j = nlohmann::json::parse(InteractionJson(p, r));
    for (const char* key : {"seats_x_m", "rail_break"}) EXPECT_FALSE(j.contains(key)) << key;
    for (const char* key : {"temperature", "supports", "groups", "fixed_bearings", "deck_ends"})
        EXPECT_TRUE(j["winter"].contains(key)) << key;
    EXPECT_FALSE(j["winter"]["temperature"].contains("rail_stress_MPa"));
    EXPECT_TRUE(j["winter"]["temperature"].contains("support_force_kN"));
    EXPECT_EQ(j["winter"]["supports"].size(), p.supports.size());
    ASSERT_EQ(j["tracks"].size(), 2u);
    const size_t n = size_t(r.seatsPerTrack);
    for (size_t t = 0; t < 2; ++t) {
        const auto& track = j["tracks"][t];
        EXPECT_EQ(track["name"], t == 0 ? "线1" : "下行");
        EXPECT_EQ(track["seats_x_m"].size(), n);
        EXPECT_EQ(track["winter"]["combined"]["rail_stress_min_MPa"].size(), n);
        EXPECT_EQ(track["winter"]["temperature"]["rail_stress_MPa"].size(), n);
        EXPECT_EQ(track["winter"]["groups"]["braking"]["governing_max"].size(), n);
        EXPECT_TRUE(track["rail_break"].contains("gap_mm"));
        // Each track's stresses over its own rail's area.
        const double area = t == 0 ? p.rail.area : p.moreTracks[0].rail.area;
        const double force = r.seasons[1].combined.min[t * n + n / 2];
        EXPECT_NEAR(track["winter"]["combined"]["rail_stress_min_MPa"][n / 2].get<double>(),
                    force / area / 1e6, 1e-9);
    }
    auto count = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
    };
    const std::vector<std::string> lines = InteractionReport(p, r);
    // The rail and the devices echoed, each season's stresses and actions alone.
    EXPECT_EQ(count(lines, " 线路 线1"), 6);
    EXPECT_EQ(count(lines, " 线路 下行"), 6);
    EXPECT_EQ(count(lines, " 断轨 线1(冬季阻力"), 1);
    EXPECT_EQ(count(lines, " 断轨 下行(冬季阻力"), 1);
    // A support appears as often as in the one-track report, but for the
    // second track's rail break.
    Project one = TwoTrackBridge();
    one.moreTracks.clear();
    one.settings.positionStep = 24;
    const std::vector<std::string> oneLines = InteractionReport(one, RunInteraction(one));
    EXPECT_EQ(count(lines, " S1 "), count(oneLines, " S1 ") + 1);

    // The CSV tables along the rail name each row's track, each track's seats
    // in turn, its stresses over its own rail's area; the supports' once.
    std::map<std::string, std::string> csv;
    for (const auto& [name, text] : InteractionCsv(p, r)) csv[name] = text;
    std::vector<std::string> rows;
    std::istringstream stress(csv["rail-stress.csv"]);
    for (std::string row; std::getline(stress, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2 * n + 1);
    EXPECT_EQ(rows[0].rfind("track,x_m,deck,", 0), 0u);
    EXPECT_EQ(rows[1].rfind("线1,", 0), 0u);
    EXPECT_EQ(rows[n + 1].rfind("下行,", 0), 0u);
    const std::string middle = rows[n + 1 + n / 2];
    // track, x, deck, summer temperature, summer train max, min, combined max, min, winter ...
    std::vector<std::string> cells;
    std::istringstream fields(middle);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    ASSERT_GT(cells.size(), 12u);
    EXPECT_NEAR(std::stod(cells[12]),
                r.seasons[1].combined.min[n + n / 2] / p.moreTracks[0].rail.area / 1e6, 1e-9);
    EXPECT_EQ(csv["rail-stress-winter-braking.csv"].rfind("track,", 0), 0u);
    EXPECT_EQ(csv["reactions.csv"].rfind("support,", 0), 0u);
    EXPECT_EQ(std::count(csv["reactions.csv"].begin(), csv["reactions.csv"].end(), '\n'),
              long(2 * p.supports.size() + 1));

    // The workbook: each track's inputs, envelopes and rail break, named 线1,
    // 线2 and titled by the track; the supports and the checks once.
    std::vector<std::string> sheets;
    std::string secondTitle;
    for (const WorkbookSheet& s : InteractionWorkbook(p, r)) {
        sheets.push_back(s.name);
        if (s.name == "线2 冬季包络") secondTitle = s.rows.at(0).at(0).text;
    }
    for (const char* name : {"线1 输入", "线2 输入", "线1 夏季包络", "线2 冬季制动", "线1 断轨",
                             "线2 断轨", "墩台力", "检算"})
        EXPECT_EQ(std::count(sheets.begin(), sheets.end(), name), 1) << name;
    for (const std::string& name : sheets)  // Excel's limit, in characters
        EXPECT_LE(
            std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; }), 31)
            << name;
    EXPECT_EQ(secondTitle.rfind("下行 冬季", 0), 0u) << secondTitle;
}

}  // namespace
}  // namespace cwr::interaction
