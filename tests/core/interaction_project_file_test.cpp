// The project file: a sound file read in SI units, the shipped examples read,
// and a table of bad files, each refused with its key, its line and what was expected.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "interaction/io/json_lines.h"
#include "interaction/io/project_file.h"
#include "interaction/laws/textbook_laws.h"

namespace cwr::interaction {
namespace {

// A sound project in the file's own units, kept as raw text because every test below edits it by
// finding and replacing exact substrings. Spacing, line breaks and key order are therefore
// load-bearing: any change here must keep each searched text and each marker findable, and must
// keep the line numbers the refusal cases expect. Some values are left out on purpose, such as
// D2's overhangs, A2's stiffness, the loaded embankment law and the seat uplift, so that the
// defaults can be checked.
const std::string kSound = R"({
  "format": "cwr-bridge-interaction",
  "version": 1,
  "title": "two decks",
  "rail": {"area_cm2": 154.9, "E_MPa": 210000, "alpha_per_K": 1.18e-5, "I_cm4": 6434,
           "e_rail_m": 0.3},
  "decks": [
    {"name": "D1", "spans_m": [24.0], "overhangs_m": [0.3, 0.3],
     "E_MPa": 34500, "A_m2": 6.5, "I_m4": 6.2, "e_bearing_m": 1.35, "e_slip_m": 0.85,
     "bearings": ["fixed", "movable"]},
    {"name": "D2", "spans_m": [32.0], "E_MPa": 34500, "A_m2": 7.8, "I_m4": 11.5,
     "bearings": ["fixed", "movable"],
     "movable_friction": {"coefficient": 0.03, "reaction_kN": 5000}}
  ],
  "supports": [
    {"name": "A0", "stiffness_kN_per_mm": "rigid"},
    {"name": "P1", "stiffness_kN_per_mm": 300},
    {"name": "A2"}
  ],
  "track": {
    "bridge": {"unloaded": {"type": "bilinear", "plastic_kN_per_m": 20, "u0_mm": 2},
               "loaded": {"type": "table", "points_mm_kN_per_m": [[1, 30], [2, 60]]}},
    "embankment": {"unloaded": {"type": "constant", "resistance_N_per_cm": 64}},
    "seat_springs": {"compression_kN_per_mm_per_m": 80, "clamp_kN_per_m": 50}
  },
  "loads": {"train": {"model": "SW/0", "alpha": 1.0}, "braking_kN_per_m": 20},
  "limits": {"profile": "user", "name": "national", "compression_MPa": 61, "tension_MPa": 81,
             "relative_braking_mm": 4, "relative_braking_with_devices_mm": 30,
             "end_rotation_mm": 8, "rail_deck_slip_mm": 4, "break_gap_mm": 70},
  "analysis": {"seat_spacing_m": 0.6, "position_step_m": 1.2}
}
)";

TEST(ProjectFile, ReadsASoundFileInSiUnits) {
    Project p;
    ProjectFileError e;
    // ReadProject reports success as its result and fills the error only on refusal, so its text
    // is printed only when the read fails.
    ASSERT_TRUE(ReadProject(kSound, p, e)) << e.Text();
    // 154.9 cm2 times 1e-4 gives 154.9e-4 m2.
    EXPECT_DOUBLE_EQ(p.rail.area, 154.9e-4);
    EXPECT_DOUBLE_EQ(p.rail.alpha, 1.18e-5);
    EXPECT_DOUBLE_EQ(p.rail.inertia, 6434e-8);  // cm4 -> m4
    EXPECT_DOUBLE_EQ(p.rail.eRail, 0.3);
    EXPECT_DOUBLE_EQ(p.decks[1].movableFriction, 150e3);  // 0.03 x 5000 kN
    // D1 gives no movable_friction key, so its friction stays zero.
    EXPECT_EQ(p.decks[0].movableFriction, 0);
    EXPECT_DOUBLE_EQ(p.track.seats.compression, 80e6);  // kN/mm per m -> N/m per m
    EXPECT_DOUBLE_EQ(p.track.seats.uplift, 1e6);        // left out: the default
    EXPECT_DOUBLE_EQ(p.track.seats.clamp, 50e3);
    ASSERT_EQ(p.decks.size(), 2u);
    EXPECT_DOUBLE_EQ(p.decks[0].youngs, 34500e6);
    EXPECT_DOUBLE_EQ(p.decks[0].overhangRight, 0.3);
    EXPECT_EQ(p.decks[1].support, (std::vector<int>{1, 2}));  // the decks share pier P1
    ASSERT_EQ(p.supports.size(), 3u);
    // "rigid" is stored as a stiffness of zero, the same value a support with no stiffness key
    // gets.
    EXPECT_EQ(p.supports[0].stiffness, 0);
    EXPECT_DOUBLE_EQ(p.supports[1].stiffness, 300e6);  // kN/mm -> N/m
    EXPECT_EQ(p.supports[2].stiffness, 0);             // left out: rigid
    // 20 kN/m read as 20e3 N/m. The bilinear law keeps its plastic force as the first entry of
    // force.
    EXPECT_DOUBLE_EQ(p.track.bridgeUnloaded.force[0], 20e3);
    // The table point [2, 60] gives a slip of 2 mm, stored as 2e-3 m.
    EXPECT_DOUBLE_EQ(p.track.bridgeLoaded.slip[1], 2e-3);
    EXPECT_DOUBLE_EQ(p.track.embankmentUnloaded.force[0], 6400);  // 64 N/cm
    // A law the file leaves out reads with empty slip and force lists.
    EXPECT_TRUE(p.track.embankmentLoaded.slip.empty());
    EXPECT_EQ(p.loads.trains.at(0).name, "SW/0");
    // The length comes from the SW/0 model itself, since the file gives only the model name and
    // its factor.
    EXPECT_DOUBLE_EQ(p.loads.trains.at(0).length, 35.3);
    EXPECT_DOUBLE_EQ(p.limits.compression, 61e6);
    EXPECT_DOUBLE_EQ(p.limits.breakGap, 70e-3);
    EXPECT_DOUBLE_EQ(p.settings.positionStep, 1.2);
    EXPECT_EQ(p.settings.temperatureIncrements, 4);  // left out: the default
    // With neither deck_model nor rail_model given, both the vertical-plane deck and the rail beam
    // are on.
    EXPECT_TRUE(p.settings.verticalPlane && p.settings.railBeam);
}

// Several trains, in the file's order; ZK without a factor of its own takes 1.0.
TEST(ProjectFile, ReadsSeveralTrains) {
    std::string text = kSound;
    const std::string one = "\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0}";
    // Replaces the single "train" object with a "trains" list. The searched text must match kSound
    // character for character, or find returns npos.
    text.replace(text.find(one), one.size(),
                 R"("trains": [{"model": "LM71"}, {"model": "ZK", "length_m": 200},
                               {"model": "user", "alpha": 1.1, "length_m": 20,
                                "parts": [{"kN_per_m": 100, "from_m": 0, "to_m": 20}]}])");
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(text, p, e)) << e.Text();
    ASSERT_EQ(p.loads.trains.size(), 3u);
    const struct {
        const char* name;
        double alpha, length;
    } expected[] = {{"LM71", 1.33, 300}, {"ZK", 1.0, 200}, {"user", 1.1, 20}};
    for (size_t k = 0; k < 3; ++k) {
        const TrainModel& t = p.loads.trains[k];
        EXPECT_EQ(std::tie(t.name, t.alpha, t.length),
                  std::tie(expected[k].name, expected[k].alpha, expected[k].length));
    }
    // ZK's first part is a distributed load in N/m, here with alpha 1.0.
    EXPECT_DOUBLE_EQ(p.loads.trains[1].parts.front().value, 64e3);
    // The user part of 100 kN/m is scaled by alpha 1.1: 100e3 × 1.1 = 110e3 N/m.
    EXPECT_DOUBLE_EQ(p.loads.trains[2].parts.front().value, 110e3);
}

TEST(ProjectFile, TheTextbookRDeltaLawIsATrackLaw) {
    std::string text = kSound;
    const std::string constant = "{\"type\": \"constant\", \"resistance_N_per_cm\": 64}";
    // Swaps the constant unloaded embankment law for an r-delta law with u0 of 0.02 mm.
    text.replace(text.find(constant), constant.size(), "{\"type\": \"r-delta\", \"u0_mm\": 0.02}");
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(text, p, e)) << e.Text();
    EXPECT_TRUE(IsRDeltaLaw(p.track.embankmentUnloaded));
    // 0.02 mm is stored as 0.02e-3 m in the law's first slip.
    EXPECT_DOUBLE_EQ(p.track.embankmentUnloaded.slip[0], 0.02e-3);
}

// A file written before the rail beam (no I_cm4, e_rail_m, seat_springs,
// rail_model) still reads, with the defaults; the axial deck model keeps the axial rail.
TEST(ProjectFile, OlderFilesReadWithTheRailBeamsDefaults) {
    std::string text = kSound;
    // Both erased texts include their leading comma and the exact newline and indentation of
    // kSound, so the remaining JSON stays well formed.
    for (const char* key : {", \"I_cm4\": 6434,\n           \"e_rail_m\": 0.3",
                            ",\n    \"seat_springs\": {\"compression_kN_per_mm_per_m\": 80, "
                            "\"clamp_kN_per_m\": 50}"})
        text.erase(text.find(key), std::string(key).size());
    Project p;
    ProjectFileError e;
    ASSERT_TRUE(ReadProject(text, p, e)) << e.Text();
    EXPECT_DOUBLE_EQ(p.rail.inertia, 2 * 3055e-8);  // two UIC 60 rails
    // Without e_rail_m and seat_springs the rail eccentricity and the seat compression take their
    // defaults.
    EXPECT_DOUBLE_EQ(p.rail.eRail, 0.081);
    EXPECT_DOUBLE_EQ(p.track.seats.compression, 100e6);
    EXPECT_TRUE(p.settings.railBeam);
    // A zero-length replace inserts deck_model just before seat_spacing_m. The same Project is
    // read into again, so this read must overwrite the earlier one.
    text.replace(text.find("\"seat_spacing_m\""), 0, "\"deck_model\": \"axial\", ");
    ASSERT_TRUE(ReadProject(text, p, e)) << e.Text();
    // The axial deck model turns off both the vertical plane and the rail beam, even though
    // rail_model is not given.
    EXPECT_FALSE(p.settings.verticalPlane || p.settings.railBeam);
}

TEST(ProjectFile, TheShippedExamplesAreRead) {
    for (const char* name :
         {"single-span-24m", "three-spans-24-32-24m", "continuous-40-64-40m",
          "five-spans-30m-ballastless", "ten-spans-32m-elastic-piers", "three-spans-frozen-ballast",
          "continuous-40-64-40m-two-trains", "two-spans-back-wall", "ten-spans-32m-double-track"}) {
        std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/" + name + ".json");
        // Stops at a missing file rather than reporting it as a parse failure.
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        Project p;
        ProjectFileError e;
        EXPECT_TRUE(ReadProject(text.str(), p, e)) << name << ": " << e.Text();
    }
}

// Each bad file is the sound one with one text replaced; the line expected is
// the line of the marker text in the bad file.
TEST(ProjectFile, BadFilesAreRefusedWithKeyLineAndWhatWasExpected) {
    // from is replaced at its first occurrence, key and expected are the refusal's fields, and
    // marker's first occurrence in the edited text fixes the expected line.
    const struct {
        const char* from;
        const char* to;
        const char* key;
        const char* marker;
        const char* expected;
    } cases[] = {
        {"\"version\": 1,\n", "\"version\": 1\n", "", "\"title\"", "well-formed JSON"},
        {"\"A_m2\": 6.5", "\"A_m2\": 1e999", "/decks/0/A_m2", "1e999",
         "a number a double can hold"},
        {"\"A_m2\": 6.5", "\"A_m2\": 6.5,\n     \"A_m2\": 6.5", "/decks/0/A_m2",
         "\"A_m2\": 6.5, \"I_m4\"", "a key given once (it is given twice)"},
        {"\"resistance_N_per_cm\": 64", "\"resistance_N_per_cm\": 5e-6",
         "/track/embankment/unloaded/resistance_N_per_cm", "5e-6",
         "a resistance of 1e-5..1e13 N/cm"},
        {"[[1, 30], [2, 60]]", "[[1e-320, 1e-320]]", "/track/bridge/loaded/points_mm_kN_per_m/0/0",
         "1e-320", "a slip of 1e-6..1000 mm"},
        {"\"title\": \"two decks\"", "\"title\": \"two\\u001b[2Jdecks\"", "/title", "\"title\"",
         "a text without control characters"},
        {"{\"name\": \"A0\"", "{\"name\": \"A0\\r=1+1\"", "/supports/0/name", "A0",
         "a text without control characters"},
        {"\"name\": \"D2\"", "\"name\": \"D\\u00002\"", "/decks/1/name", "\"D\\u0000",
         "a text without control characters"},
        {"\"name\": \"D2\"", "\"name\": \"D\\u009b2\"", "/decks/1/name", "\"D\\u009b",
         "a text without control characters"},
        {"cwr-bridge-interaction", "something-else", "/format", "\"format\"",
         "\"cwr-bridge-interaction\""},
        {"\"version\": 1", "\"version\": 2", "/version", "\"version\"",
         "version 1 (a whole number)"},
        {"\"version\": 1", "\"version\": 1.0", "/version", "\"version\"",
         "version 1 (a whole number)"},
        {"\"version\": 1,", "", "/version", "{", "this key (it is missing)"},
        {"\"title\": \"two decks\",", "\"title\": \"two decks\", \"colour\": 3,", "/colour",
         "\"colour\"", "no such key here"},
        {"[24.0]", "[-24.0]", "/decks/0/spans_m/0", "[-24.0]", "a list of spans of 0.5..500 m"},
        {"\"E_MPa\": 34500, \"A_m2\": 6.5", "\"E_MPa\": \"C40\", \"A_m2\": 6.5", "/decks/0/E_MPa",
         "\"C40\"", "a modulus > 0 in MPa within 1..1e7"},
        {"\"bearings\": [\"fixed\", \"movable\"]},\n    {\"name\": \"D2\"",
         "\"bearings\": [\"fixed\"]},\n    {\"name\": \"D2\"", "/decks/0/bearings", "[\"fixed\"]}",
         "one \"fixed\" or \"movable\" per bearing line (spans + 1)"},
        {"\"bearings\": [\"fixed\", \"movable\"]},\n    {\"name\": \"D2\"",
         "\"bearings\": [\"fixed\", \"pinned\"]},\n    {\"name\": \"D2\"", "/decks/0/bearings/1",
         "pinned", "one \"fixed\" or \"movable\" per bearing line (spans + 1)"},
        {",\n    {\"name\": \"A2\"}\n", "\n", "/supports", "\"supports\"",
         "one support per bearing line: 3"},
        {"\"stiffness_kN_per_mm\": 300", "\"stiffness_kN_per_mm\": -300",
         "/supports/1/stiffness_kN_per_mm", "-300",
         "a stiffness > 0 in kN/mm or \"rigid\" within 0.001..1e9"},
        {"\"type\": \"bilinear\"", "\"type\": \"cubic\"", "/track/bridge/unloaded/type", "cubic",
         "\"bilinear\", \"table\", \"constant\" or \"r-delta\""},
        {"[[1, 30], [2, 60]]", "[[1, 30], [2, 20]]", "/track/bridge/loaded/points_mm_kN_per_m",
         "[[1, 30], [2, 20]]", "resistances that do not fall"},
        {"\"u0_mm\": 2}", "\"u0_mm\": 0}", "/track/bridge/unloaded/u0_mm", "\"u0_mm\": 0",
         "a slip > 0 in mm within 1e-6..1000"},
        {"\"profile\": \"user\"", "\"profile\": \"strict\"", "/limits/profile", "strict",
         "\"en1991-2-ballasted\", \"en1991-2-ballastless\", \"uic774-3\" or \"user\""},
        {"\"compression_MPa\": 61, ", "", "/limits/compression_MPa", "\"limits\"",
         "this key (it is missing)"},
        {"\"model\": \"SW/0\"", "\"model\": \"LM2000\"", "/loads/train/model", "LM2000",
         "\"LM71\", \"SW/0\", \"ZK\" or \"user\""},
        {"\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0}", "\"trains\": []", "/loads/trains",
         "\"trains\"", "a list of trains"},
        {"\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0}", "\"trains\": {\"model\": \"ZK\"}",
         "/loads/trains", "\"trains\"", "a list of trains"},
        {"\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0},",
         "\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0},\n            \"trains\": [{\"model\": "
         "\"ZK\"}],",
         "/loads/trains", "\"trains\"", "either \"train\" or \"trains\", not both"},
        {"\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0}",
         "\"trains\": [{\"model\": \"ZK\"},\n {\"model\": \"SW/0\", \"alpha\": 0}]",
         "/loads/trains/1/alpha", "\"alpha\": 0", "a classification factor 0.1..10"},
        {"\"train\": {\"model\": \"SW/0\", \"alpha\": 1.0}",
         "\"trains\": [{\"model\": \"ZK\"},\n {\"model\": \"user\", \"length_m\": 20}]",
         "/loads/trains/1/parts", "\"user\"", "this key (it is missing)"},
        {"\"title\": \"two decks\",", "\"title\": \"two decks\", \"expansion_devices_m\": [5000],",
         "/expansion_devices_m/0", "5000", "a position between the fixed rail ends"},
        {"\"position_step_m\": 1.2", "\"position_step_m\": 0", "/analysis/position_step_m",
         "\"position_step_m\": 0", "a step of 0.01..1000 m"},
        {"\"e_rail_m\": 0.3", "\"e_rail_m\": -0.3", "/rail/e_rail_m", "-0.3",
         "a distance of 0..5 m"},
        {"\"title\": \"two decks\",", "\"title\": \"two decks\", \"joint_gap_m\": -0.01,",
         "/joint_gap_m", "-0.01", "a gap of 0..2 m (0: decks touch)"},
        {"\"coefficient\": 0.03", "\"coefficient\": 3", "/decks/1/movable_friction/coefficient",
         "\"coefficient\": 3", "a friction coefficient 0..1"},
        {"\"compression_kN_per_mm_per_m\": 80", "\"compression_kN_per_mm_per_m\": 0",
         "/track/seat_springs/compression_kN_per_mm_per_m", "\"compression_kN_per_mm_per_m\": 0",
         "a stiffness > 0 in kN/mm per m of track within 1e-6..1e9"},
        {"\"position_step_m\": 1.2", "\"position_step_m\": 1.2, \"rail_model\": \"string\"",
         "/analysis/rail_model", "\"string\"", "\"beam\" or \"bar\""},
        {"\"position_step_m\": 1.2",
         "\"position_step_m\": 1.2, \"deck_model\": \"axial\", \"rail_model\": \"beam\"",
         "/analysis/rail_model", "\"beam\"", "\"bar\" (the axial deck model has no rail beam)"},
    };
    // Each case starts again from the sound text, so exactly one edit is under test.
    for (const auto& c : cases) {
        std::string text = kSound;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const size_t marker = text.find(c.marker);
        ASSERT_NE(marker, std::string::npos) << c.marker;
        const int line = 1 + int(std::count(text.begin(), text.begin() + long(marker), '\n'));
        Project p;
        // A title the file would overwrite, set so that any partial write into the project on
        // refusal shows.
        p.title = "untouched";
        ProjectFileError e;
        EXPECT_FALSE(ReadProject(text, p, e)) << c.key;
        EXPECT_EQ(e.key, c.key) << c.to;
        EXPECT_EQ(e.line, line) << c.key;
        EXPECT_EQ(e.expected, c.expected) << c.key;
        EXPECT_EQ(p.title, "untouched") << "a refused file leaves the project as it was";
    }
}

// Texts no project file is, built large: each refused at once, under its key
// and line, with no memory or time beyond the text's size (a nesting 100000
// deep used to exhaust the memory of the line map).
TEST(ProjectFile, HostileTextsAreRefusedAtTheirKeyAndLine) {
    // 100000 open and close brackets, far beyond kMaxJsonDepth, must be refused without building a
    // structure of that depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string tooDeepKey = "/title";
    // The expected key follows index 0 through each nested list, kMaxJsonDepth - 1 levels below
    // /title, down to where the nesting passes the limit.
    for (int i = 0; i < kMaxJsonDepth - 1; ++i) tooDeepKey += "/0";
    std::string points;
    for (int i = 1; i <= 1001; ++i)
        points += (i > 1 ? ",\n" : "") + std::string("[") + std::to_string(i * 1e-3) + ", 60]";
    // The top object, this object and 62 lists make 64 levels, exactly the limit. The nesting is
    // accepted, and the refusal falls on the unknown key instead.
    const std::string sixtyFour = "{\"a\": " + std::string(62, '[') + std::string(62, ']') + "}";
    const struct {
        // Strings rather than char pointers, so that texts built at run time and texts holding a
        // NUL byte can be stored.
        std::string from, to, key, marker, expected;
    } cases[] = {
        {"\"title\": \"two decks\"", "\"title\": " + deep, tooDeepKey, "\"title\"",
         "no deeper nesting (a project file nests no deeper than 64 levels)"},
        {"\"title\": \"two decks\"", "\"title\": " + std::string(100000, '['), tooDeepKey,
         "\"title\"", "no deeper nesting (a project file nests no deeper than 64 levels)"},
        {"\"title\": \"two decks\"", "\"title\": \"two decks\", \"sixty-four\": " + sixtyFour,
         "/sixty-four", "sixty-four", "no such key here"},
        {"[[1, 30], [2, 60]]", "[" + points + "]", "/track/bridge/loaded/points_mm_kN_per_m",
         "\"loaded\"", "a list of at most 1000 [slip mm, resistance kN/m] pairs"},
        {"1.2}\n}\n", std::string("1.2}\n}\n") + '\0' + "{\"more\": 1}", "", "\n",
         "a text without NUL bytes"},
    };
    for (const auto& c : cases) {
        std::string text = kSound;
        // These edits are assumed to find their text, since the from strings are taken from kSound
        // as written.
        text.replace(text.find(c.from), c.from.size(), c.to);
        size_t marker = text.find(c.marker);
        // The newline marker is a flag only: the expected line is that of the embedded NUL byte,
        // which find on a C string could not locate.
        if (c.marker == "\n") marker = text.find('\0');
        const int line = 1 + int(std::count(text.begin(), text.begin() + long(marker), '\n'));
        Project p;
        ProjectFileError e;
        EXPECT_FALSE(ReadProject(text, p, e)) << c.key;
        EXPECT_EQ(e.key, c.key) << c.expected;
        EXPECT_EQ(e.line, line) << c.expected;
        EXPECT_EQ(e.expected, c.expected) << c.key;
    }
}

TEST(ProjectFile, TheRefusalReadsAsOneLine) {
    // Aggregate order is key, line, then what was expected.
    const ProjectFileError e{"/decks/0/spans_m", 7, "a list of spans of 0.5..500 m"};
    // Text joins the three fields as "line N: key: expected …", which is the form the earlier
    // failure messages print.
    EXPECT_EQ(e.Text(), "line 7: /decks/0/spans_m: expected a list of spans of 0.5..500 m");
}

}  // namespace
}  // namespace cwr::interaction
