// Several tracks on one deck: the file's track list read, written and
// refused; each track its own rail beam over the same stations, tied to the
// shared deck through its own springs, with the unknowns numbered across the
// tracks so the tangent's profile stays narrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "interaction/io/project_file.h"
#include "interaction/linalg/profile_ldlt.h"
#include "interaction/model/model.h"
#include "interaction/solve/solver.h"
#include "interaction/solve/spring_state.h"
#include "interaction/solve/structure_forces.h"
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
        {"an empty list", R"("tracks": [])", "/tracks", "a list of tracks"},
        {"not a list", R"("tracks": {})", "/tracks", "a list of tracks"},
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

}  // namespace
}  // namespace cwr::interaction
