// The canonical writer: every example and a project using every kind of value
// read back as the same project, bit for bit; the writer's text is a fixed point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "interaction/io/project_file.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

// Field by field, so that a failure names what changed.
void ExpectSame(const Project& a, const Project& b) {
    // Each group is compared with exact equality and no tolerance, so a value the writer prints
    // with too few digits fails here even when it is within rounding of the original.
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(std::tie(a.embankmentLeft, a.embankmentRight, a.jointGap),
              std::tie(b.embankmentLeft, b.embankmentRight, b.jointGap));
    EXPECT_EQ(std::tie(a.rail.area, a.rail.youngs, a.rail.alpha, a.rail.eRail, a.rail.inertia),
              std::tie(b.rail.area, b.rail.youngs, b.rail.alpha, b.rail.eRail, b.rail.inertia));
    // ASSERT on a size leaves this helper before the loop indexes the second vector. The calling
    // test still goes on to its text comparison.
    ASSERT_EQ(a.decks.size(), b.decks.size());
    for (size_t i = 0; i < a.decks.size(); ++i) {
        const Deck &x = a.decks[i], &y = b.decks[i];
        // The streamed index names which deck differs when several decks are present.
        EXPECT_EQ(
            std::tie(x.name, x.spans, x.overhangLeft, x.overhangRight, x.youngs, x.area, x.inertia,
                     x.alpha, x.eBearing, x.eSlip, x.fixed, x.support, x.movableFriction),
            std::tie(y.name, y.spans, y.overhangLeft, y.overhangRight, y.youngs, y.area, y.inertia,
                     y.alpha, y.eBearing, y.eSlip, y.fixed, y.support, y.movableFriction))
            << "deck " << i;
    }
    ASSERT_EQ(a.supports.size(), b.supports.size());
    for (size_t k = 0; k < a.supports.size(); ++k)
        EXPECT_EQ(std::tie(a.supports[k].name, a.supports[k].stiffness, a.supports[k].law.slip,
                           a.supports[k].law.force, a.supports[k].lawMemory),
                  std::tie(b.supports[k].name, b.supports[k].stiffness, b.supports[k].law.slip,
                           b.supports[k].law.force, b.supports[k].lawMemory));
    ASSERT_EQ(a.endSprings.size(), b.endSprings.size());
    for (size_t k = 0; k < a.endSprings.size(); ++k) {
        const EndSpring &x = a.endSprings[k], &y = b.endSprings[k];
        EXPECT_EQ(
            std::tie(x.right, x.level, x.law.slip, x.law.force, x.lawMemory, x.tension, x.gap),
            std::tie(y.right, y.level, y.law.slip, y.law.force, y.lawMemory, y.tension, y.gap))
            << "end spring " << k;
    }
    // Expansion device positions are compared as a whole container, so order and count must
    // survive the round trip as well as the values.
    EXPECT_EQ(a.expansionDevices, b.expansionDevices);
    // Ties the slip and force vectors of all eight laws, summer and winter, into one tuple of
    // sixteen references. The references point into the two projects, which outlive the
    // comparison.
    const auto laws = [](const TrackLaws& t) {
        return std::tie(t.bridgeUnloaded.slip, t.bridgeUnloaded.force, t.bridgeLoaded.slip,
                        t.bridgeLoaded.force, t.embankmentUnloaded.slip, t.embankmentUnloaded.force,
                        t.embankmentLoaded.slip, t.embankmentLoaded.force,
                        t.winterBridgeUnloaded.slip, t.winterBridgeUnloaded.force,
                        t.winterBridgeLoaded.slip, t.winterBridgeLoaded.force,
                        t.winterEmbankmentUnloaded.slip, t.winterEmbankmentUnloaded.force,
                        t.winterEmbankmentLoaded.slip, t.winterEmbankmentLoaded.force);
    };
    // Because the winter laws are included, a project read without winter laws must also come back
    // with them empty, not filled from the summer laws.
    EXPECT_EQ(laws(a.track), laws(b.track));
    EXPECT_EQ(std::tie(a.track.seats.compression, a.track.seats.uplift, a.track.seats.clamp),
              std::tie(b.track.seats.compression, b.track.seats.uplift, b.track.seats.clamp));
    const Loads &l = a.loads, &m = b.loads;
    EXPECT_EQ(std::tie(l.deckTempSummer, l.deckTempWinter, l.railTempSummer, l.railTempWinter,
                       l.railBreakTemp, l.braking, l.brakingMax, l.traction, l.tractionMax),
              std::tie(m.deckTempSummer, m.deckTempWinter, m.railTempSummer, m.railTempWinter,
                       m.railBreakTemp, m.braking, m.brakingMax, m.traction, m.tractionMax));
    ASSERT_EQ(l.trains.size(), m.trains.size());
    for (size_t k = 0; k < l.trains.size(); ++k) {
        const TrainModel &x = l.trains[k], &y = m.trains[k];
        EXPECT_EQ(std::tie(x.name, x.length, x.alpha), std::tie(y.name, y.length, y.alpha));
        ASSERT_EQ(x.parts.size(), y.parts.size());
        for (size_t i = 0; i < x.parts.size(); ++i) {
            const auto &p = x.parts[i], &q = y.parts[i];
            EXPECT_EQ(std::tie(p.from, p.to, p.value, p.point),
                      std::tie(q.from, q.to, q.value, q.point));
        }
    }
    const LimitProfile &u = a.limits, &v = b.limits;
    EXPECT_EQ(std::tie(u.name, u.source, u.compression, u.tension, u.relativeBraking,
                       u.relativeBrakingWithDevices, u.endRotation, u.railDeckSlip, u.breakGap),
              std::tie(v.name, v.source, v.compression, v.tension, v.relativeBraking,
                       v.relativeBrakingWithDevices, v.endRotation, v.railDeckSlip, v.breakGap));
    const AnalysisSettings &s = a.settings, &t = b.settings;
    EXPECT_EQ(std::tie(s.seatSpacing, s.positionStep, s.temperatureIncrements, s.trainIncrements,
                       s.maxIterations, s.maxCutbacks, s.forceTolerance, s.threads, s.verticalPlane,
                       s.railBeam, s.positions),
              std::tie(t.seatSpacing, t.positionStep, t.temperatureIncrements, t.trainIncrements,
                       t.maxIterations, t.maxCutbacks, t.forceTolerance, t.threads, t.verticalPlane,
                       t.railBeam, t.positions));
}

// EXPECT rather than ASSERT, so a refused text still returns whatever was parsed and the caller's
// comparisons run. The message carries the reader's error and the whole input, so the failing key
// can be found in it.
Project Read(const std::string& text) {
    Project p;
    ProjectFileError error;
    EXPECT_TRUE(ReadProject(text, p, error)) << error.Text() << "\n" << text;
    return p;
}

// Makes two checks. Write, read and compare field by field. Then write the read-back project again
// and require the same text.
void ExpectRoundTrip(const Project& p) {
    const std::string written = WriteProject(p);
    const Project back = Read(written);
    ExpectSame(p, back);
    // The fixed point: a second write of what was read must equal the first. If formatting
    // depended on anything lost in reading, the two texts would differ here even when the values
    // matched.
    EXPECT_EQ(WriteProject(back), written);
}

TEST(ProjectWriter, EveryExampleReadsBackAsItself) {
    int examples = 0;
    // Only the directory's top level is scanned; subdirectories are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(CWR_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".json") continue;
        // Tags every failure below with the example's path, since one loop covers all files.
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        std::stringstream s;
        s << in.rdbuf();
        // The example is parsed first and its parsed form is round-tripped, so an example's own
        // hand-written text need not be in the writer's canonical form.
        ExpectRoundTrip(Read(s.str()));
        ++examples;
    }
    // Guards against a wrong or empty directory, where the loop would otherwise pass without
    // checking anything.
    EXPECT_GE(examples, 5);
}

// Values the units turn into SI inexactly, a user train, a table law, a user
// limit profile, expansion devices and an axial deck model.
TEST(ProjectWriter, EveryKindOfValueReadsBackBitForBit) {
    // Besides the inexact units, this text covers: an escaped quote and non-ASCII in strings, a
    // "rigid" stiffness given as a string, an unnamed support next to a named one, and a negative
    // device position. It also covers a constant law in N/cm, a one-point table, and a user train
    // mixing a distributed part with a point load.
    Project p = Read(R"({
  "format": "cwr-bridge-interaction", "version": 1, "title": "边界 \"值\"",
  "joint_gap_m": 0.07,
  "rail": {"area_cm2": 153.37, "E_MPa": 205999.7, "alpha_per_K": 1.18e-5},
  "decks": [
    {"spans_m": [31.7, 48.3], "E_MPa": 34500.3, "A_m2": 6.51, "I_m4": 6.23, "e_slip_m": 0.83,
     "bearings": ["movable", "fixed", "movable"]}],
  "supports": [{"stiffness_kN_per_mm": 333.3}, {"stiffness_kN_per_mm": "rigid"},
               {"name": "A2", "stiffness_kN_per_mm": 0.7}],
  "expansion_devices_m": [-5.5],
  "track": {
    "bridge": {"unloaded": {"type": "table", "points_mm_kN_per_m": [[0.3, 7.7], [1.9, 19.3]]}},
    "embankment": {"unloaded": {"type": "constant", "resistance_N_per_cm": 64.3},
                   "loaded": {"type": "bilinear", "plastic_kN_per_m": 59.9, "u0_mm": 1.7}},
    "winter": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 30.3, "u0_mm": 0.7},
                          "loaded": {"type": "table", "points_mm_kN_per_m": [[0.7, 61.1]]}}}},
  "loads": {"rail_break_K": -43.3, "train": {"model": "user", "alpha": 1.21, "length_m": 45.5,
                      "parts": [{"kN_per_m": 77.7, "from_m": 0, "to_m": 30.1},
                                {"kN": 213.3, "at_m": 40.3}]},
            "braking_kN_per_m": 19.3, "traction_max_kN": 999.9},
  "limits": {"profile": "user", "name": "TB 10015", "source": "国内规范", "compression_MPa": 61.3,
             "tension_MPa": 81.7, "relative_braking_mm": 4.1,
             "relative_braking_with_devices_mm": 29.9, "end_rotation_mm": 7.7,
             "rail_deck_slip_mm": 3.3, "break_gap_mm": 70.1},
  "analysis": {"seat_spacing_m": 0.61, "position_step_m": 1.3, "threads": 2,
               "positions": [-3.3, 47.7],
               "deck_model": "axial", "force_tolerance_N": 0.3}
})");
    ExpectRoundTrip(p);
    // A built-in profile edited in the program is written as a user profile.
    Project edited = Read(WriteProject(p));
    // Giving the user profile a built-in profile's name must not make the writer drop the user
    // values; they still have to read back exactly.
    edited.limits.name = "uic774-3";
    ExpectRoundTrip(edited);
}

// The rail beam's section and seats, bearing friction given as a coefficient
// (written back as the force it gives) and the r(delta) law.
TEST(ProjectWriter, RailBeamFrictionAndRDeltaLawReadBackBitForBit) {
    // Friction is given as a coefficient and a reaction. The expected force is 0.03 × 3333.3 kN =
    // 99.999 kN, which the writer stores as a force. The round trip then checks that this product
    // reads back unchanged.
    const Project p = Read(R"({
  "format": "cwr-bridge-interaction", "version": 1,
  "rail": {"area_cm2": 154.9, "I_cm4": 6434.7, "e_rail_m": 0.31},
  "decks": [{"spans_m": [24.7], "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2, "bearings": ["fixed", "movable"],
             "movable_friction": {"coefficient": 0.03, "reaction_kN": 3333.3}}],
  "track": {"bridge": {"unloaded": {"type": "r-delta", "u0_mm": 0.013}},
            "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
            "seat_springs": {"compression_kN_per_mm_per_m": 77.7, "uplift_kN_per_mm_per_m": 0.3,
                             "clamp_kN_per_m": 33.3}},
  "analysis": {"rail_model": "beam"}
})");
    // Checks that the coefficient was turned into a force at all, so the round trip below does not
    // pass on a zero friction.
    EXPECT_GT(p.decks[0].movableFriction, 0);
    ExpectRoundTrip(p);
    Project bar = p;
    // With the rail model switched back to the bar, the beam's section and seat values still have
    // to be written and read back unchanged.
    bar.settings.railBeam = false;
    ExpectRoundTrip(bar);
}

// One train is written as "train", as the files of one train hold it; several
// as "trains", each reading back bit for bit.
TEST(ProjectWriter, SeveralTrainsReadBackBitForBit) {
    // Shared file text that stops right after "loads": . Each case appends its own loads object
    // and the closing brace of the root.
    const std::string head = R"({"format": "cwr-bridge-interaction", "version": 1,
  "decks": [{"spans_m": [24], "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2, "bearings": ["fixed", "movable"]}],
  "track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
            "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}}},
  "loads": )";
    // Covers ZK with an explicit length, SW/0 with none, and a user train, so defaults and
    // explicit values are mixed in one array.
    const Project several = Read(head + R"({"trains": [
      {"model": "ZK", "alpha": 1.07, "length_m": 123.3}, {"model": "SW/0", "alpha": 1.21},
      {"model": "user", "alpha": 1.21, "length_m": 45.5,
       "parts": [{"kN_per_m": 77.7, "from_m": 0, "to_m": 30.1}, {"kN": 213.3, "at_m": 40.3}]}]}})");
    ASSERT_EQ(several.loads.trains.size(), 3u);
    ExpectRoundTrip(several);
    const std::string written = WriteProject(several);
    EXPECT_NE(written.find("\"trains\": ["), std::string::npos);
    // Searching for the quoted key followed by a colon does not match inside "trains", so this
    // checks that no singular key was written.
    EXPECT_EQ(written.find("\"train\":"), std::string::npos);
    // A one-element "trains" array is still written back in the singular form.
    const Project one = Read(head + R"({"trains": [{"model": "ZK"}]}})");
    const std::string oneWritten = WriteProject(one);
    EXPECT_NE(oneWritten.find("\"train\": {"), std::string::npos);
    EXPECT_EQ(oneWritten.find("\"trains\""), std::string::npos);
}

// The desktop program builds a standard train as the reader does.
TEST(ProjectWriter, StandardTrainsAreTheReadersTrains) {
    struct Case {
        const char* train;
        const char* model;
        double alpha, length;
    };
    // The expected length is what the reader gives. SW/0 has no length in the file and expects 0.
    // ZK without a length expects 300.
    const Case cases[] = {
        {R"({"model": "LM71", "alpha": 1.21, "length_m": 250})", "LM71", 1.21, 250},
        {R"({"model": "SW/0", "alpha": 1.1})", "SW/0", 1.1, 0},
        // ZK has no classification factor of its own: 1.0 unless the file scales it.
        {R"({"model": "ZK", "length_m": 200})", "ZK", 1.0, 200},
        {R"({"model": "ZK", "alpha": 1.2})", "ZK", 1.2, 300}};
    for (const auto& c : cases) {
        // The train text goes in as the "train" value. The two closing braces end loads and the
        // root object.
        const Project p = Read(std::string(R"({"format": "cwr-bridge-interaction", "version": 1,
  "decks": [{"spans_m": [24], "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2, "bearings": ["fixed", "movable"]}],
  "track": {"bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}},
            "embankment": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2}}},
  "loads": {"train": )") + c.train +
                               "}}");
        Project built = p;
        // Only the trains are replaced, so every other field matches trivially. A difference can
        // only come from the train's name, length, alpha or parts.
        built.loads.trains = {StandardTrain(c.model, c.alpha, c.length)};
        ExpectSame(p, built);
    }
}

}  // namespace
}  // namespace cwr::interaction
