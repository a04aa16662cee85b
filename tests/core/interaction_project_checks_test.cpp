// The rules on a project value: the examples meet them all, and each broken
// rule is named by the key of its value in the file, also by the file reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "interaction/io/project_checks.h"
#include "interaction/io/project_file.h"
#include "interaction/model/train_models.h"

namespace cwr::interaction {
namespace {

Project Example() {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/three-spans-24-32-24m.json");
    std::stringstream s;
    s << in.rdbuf();
    Project p;
    ProjectFileError error;
    EXPECT_TRUE(ReadProject(s.str(), p, error)) << error.Text();
    return p;
}

TEST(ProjectChecks, ExamplesMeetEveryRule) {
    for (const auto& entry : std::filesystem::directory_iterator(CWR_EXAMPLES_DIR)) {
        std::ifstream in(entry.path());
        std::stringstream s;
        s << in.rdbuf();
        Project p;
        ProjectFileError error;
        ASSERT_TRUE(ReadProject(s.str(), p, error)) << error.Text();
        EXPECT_TRUE(CheckProject(p).empty()) << entry.path();
    }
}

TEST(ProjectChecks, EachBrokenRuleNamesItsKey) {
    struct Case {
        const char* key;
        std::function<void(Project&)> edit;
    };
    const Case cases[] = {
        {"/decks/1/spans_m/0", [](Project& p) { p.decks[1].spans[0] = 0.2; }},
        {"/decks/0/spans_m/0", [](Project& p) { p.decks[0].spans[0] = NAN; }},
        {"/decks/2/E_MPa", [](Project& p) { p.decks[2].youngs = 0; }},
        {"/decks/0/bearings", [](Project& p) { p.decks[0].fixed.push_back(true); }},
        {"/supports", [](Project& p) { p.supports.pop_back(); }},
        {"/supports/1/stiffness_kN_per_mm", [](Project& p) { p.supports[1].stiffness = -1; }},
        {"/decks", [](Project& p) { p.decks.clear(); }},
        {"/embankment_left_m", [](Project& p) { p.embankmentLeft = 0; }},
        {"/rail/area_cm2", [](Project& p) { p.rail.area = 0; }},
        {"/track/bridge/unloaded/plastic_kN_per_m",
         [](Project& p) { p.track.bridgeUnloaded.force[0] = -5; }},
        {"/track/embankment/loaded/u0_mm",
         [](Project& p) { p.track.embankmentLoaded.slip[0] = 0; }},
        {"/track/bridge/unloaded/points_mm_kN_per_m",
         [](Project& p) {
             p.track.bridgeUnloaded = {{1e-3, 2e-3}, {20e3, 10e3}};
         }},
        {"/loads/deck_temperature_K/summer", [](Project& p) { p.loads.deckTempSummer = -3; }},
        {"/loads/train/length_m", [](Project& p) { p.loads.trains.at(0).length = 5; }},
        {"/loads/trains", [](Project& p) { p.loads.trains.clear(); }},
        {"/loads/trains/1/alpha",
         [](Project& p) {
             p.loads.trains = {p.loads.trains.front(), Sw0(0.01)};
         }},
        {"/loads/train/parts/0/to_m",
         [](Project& p) {
             p.loads.trains = {{"user", {{0, 400, 80e3, false}}, 300, 1.0}};
         }},
        {"/loads/train/parts/1/kN",
         [](Project& p) {
             p.loads.trains = {{"user", {{0, 30, 80e3, false}, {10, 0, -1e3, true}}, 30, 1.0}};
         }},
        {"/loads/braking_kN_per_m", [](Project& p) { p.loads.braking = -1; }},
        {"/limits/tension_MPa", [](Project& p) { p.limits.tension = 0; }},
        {"/analysis/position_step_m", [](Project& p) { p.settings.positionStep = 0; }},
        {"/expansion_devices_m/0", [](Project& p) { p.expansionDevices = {1e4}; }},
        // Texts reach the terminal and the report as they are.
        {"/title", [](Project& p) { p.title = "bridge\x1b[2J"; }},
        {"/supports/0/name", [](Project& p) { p.supports[0].name = "A0\r=1+1"; }},
        {"/decks/1/name",
         [](Project& p) {
             p.decks[1].name =
                 "D\xC2\x9B"
                 "2";
         }},
        {"/limits/name", [](Project& p) { p.limits.name = std::string("EN\0x", 4); }},
        // The report's and the tables' rows are told apart by their names.
        {"/decks/2/name", [](Project& p) { p.decks[2].name = p.decks[0].name; }},
        {"/supports/1/name", [](Project& p) { p.supports[1].name.clear(); }},
        {"/track/bridge/unloaded/points_mm_kN_per_m",
         [](Project& p) {
             ResistanceLaw& law = p.track.bridgeUnloaded;
             law = {{}, {}};
             law.table = true;
             for (int i = 1; i <= 1001; ++i) {
                 law.slip.push_back(i * 1e-5);
                 law.force.push_back(20e3);
             }
         }},
    };
    for (const auto& c : cases) {
        Project p = Example();
        c.edit(p);
        const auto issues = CheckProject(p);
        ASSERT_FALSE(issues.empty()) << c.key;
        EXPECT_EQ(issues.front().key, c.key);
        EXPECT_FALSE(issues.front().expected.empty());
        // The file reader refuses the same value under the same key.
        if (std::string(c.key) == "/decks") continue;  // no file can say this
        Project back;
        ProjectFileError error;
        EXPECT_FALSE(ReadProject(WriteProject(p), back, error)) << c.key;
        EXPECT_EQ(error.key.substr(0, std::string(c.key).size()), c.key) << error.Text();
    }
}

// The middle deck of the example on two movable bearings, with expansion
// devices in none, one or both of the joints beside it: only where the
// devices cut the rails on both sides and nothing else holds it does the
// deck float, and the check refuses it before any solve.
TEST(ProjectChecks, ADeckNothingHoldsLengthwiseIsRefused) {
    struct Case {
        const char* what;
        bool leftDevice, rightDevice;
        double friction;  // N per movable bearing
        bool fixed;       // its first bearing fixed after all
        bool refused;
    };
    const Case cases[] = {
        {"devices on both sides", true, true, 0, false, true},
        {"devices on both sides, friction", true, true, 50e3, false, false},
        {"devices on both sides, a fixed bearing", true, true, 0, true, false},
        {"a device on the left only: held through the rail", true, false, 0, false, false},
        {"no device: held through the rails", false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        Project p = Example();
        p.decks[1].fixed = {c.fixed, false};
        p.decks[1].movableFriction = c.friction;
        const double start = -p.decks[0].overhangLeft + DeckLength(p.decks[0]) + p.jointGap;
        const double end = start + DeckLength(p.decks[1]);
        p.expansionDevices.clear();
        if (c.leftDevice) p.expansionDevices.push_back(start - p.jointGap / 2);
        if (c.rightDevice) p.expansionDevices.push_back(end + p.jointGap / 2);
        const auto issues = CheckProject(p);
        EXPECT_EQ(!issues.empty(), c.refused) << c.what;
        if (issues.empty()) continue;
        EXPECT_EQ(issues.front().key, "/decks/1/bearings") << c.what;
        Project back;
        ProjectFileError error;
        EXPECT_FALSE(ReadProject(WriteProject(p), back, error)) << c.what;
        EXPECT_EQ(error.key, "/decks/1/bearings") << c.what;
    }
}

// Devices on the embankments beyond both abutments leave every deck held by
// the rail between them; a device inside each abutment joint cuts the
// single deck off, unless a back wall holds it.
TEST(ProjectChecks, AnAbutmentJointDeviceCutsTheDeckOffUnlessABackWallHoldsIt) {
    Project p = Example();
    p.decks = {p.decks[0]};
    p.decks[0].fixed = {false, false};
    p.supports = {p.supports[0], p.supports[1]};
    const double start = -p.decks[0].overhangLeft, end = start + DeckLength(p.decks[0]);
    p.expansionDevices = {start - 2 * p.jointGap, end + 2 * p.jointGap};
    EXPECT_TRUE(CheckProject(p).empty());
    p.expansionDevices = {start - p.jointGap / 2, end + p.jointGap / 2};
    ASSERT_FALSE(CheckProject(p).empty());
    EXPECT_EQ(CheckProject(p).front().key, "/decks/0/bearings");
    EndSpring wall;
    wall.right = true;
    wall.law = {{1e-3}, {1e6}};
    p.endSprings = {wall};
    EXPECT_TRUE(CheckProject(p).empty());
}

}  // namespace
}  // namespace cwr::interaction
