// The outputs of each action alone and of the decks themselves, from results
// filled by hand: a part is printed only when the run holds it, its numbers
// come out in report units with their places and cases, and the vertical
// group's cases carry no braking or traction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "interaction/output/case_text.h"
#include "interaction/output/interaction_report.h"
#include "interaction/output/result_grids.h"
#include "interaction_fixtures.h"
#include "report/display_width.h"
#include "report/number_format.h"

namespace cwr::interaction {
namespace {

// Two 10 m decks on S0, S1, S2, fixed at their left ends; a rail of 0.01 m²,
// so that 1e4 N of rail force is 1 MPa.
Project TwoDecks() {
    // The rail's stiffness and its area are given separately: stresses in the outputs divide force
    // by p.rail.area, as the real run below does with area·1e6 newtons per MPa, so the area must
    // be set here as well.
    Project p = EqualSpans(2, 10, 210e9 * 0.01, 20e3, 20e3, 2e-3);
    p.rail.area = 0.01;
    return p;
}

// Gives every seat the same envelope and the same governing case indices, in the order max, min,
// maxCase, minCase; Flat(4e4, -4e4, 0, 1, 6) later reads as 4 MPa at each of six seats with this
// rail area.
Envelope Flat(double max, double min, int maxCase, int minCase, size_t seats) {
    return {std::vector<double>(seats, max), std::vector<double>(seats, min),
            std::vector<int>(seats, maxCase), std::vector<int>(seats, minCase)};
}

// Takes forces in kN and stores them in N, with the loop index as the second field and one train
// case for every entry; Forces({1, 2, 3}, 0) gives 1000, 2000 and 3000 N governed by case 0.
std::vector<Extreme> Forces(std::vector<double> kN, int trainCase) {
    std::vector<Extreme> out;
    for (size_t k = 0; k < kN.size(); ++k) out.push_back({kN[k] * 1e3, int(k), trainCase});
    return out;
}

// The combination of a converged run with six seats, two train cases, and
// nothing of the actions alone.
InteractionResults Combination() {
    // Seats at x=-1 and x=21 lie outside the two decks (0 to 20 m) and are marked with deck -1;
    // the others carry zero-based deck indices.
    InteractionResults r;
    r.seatX = {-1, 0, 5, 10, 15, 21};
    r.seatDeck = {-1, 0, 0, 1, 1, -1};
    r.supportX = {0, 10, 20};
    r.jointX = {-0.05, 10, 20.05};
    // The expected text names case 0 a braking case at x=12.35 m and case 1 a traction case at
    // x=30.00 m; every governing-case string below is built from these two.
    r.cases = {{12.35, true, true, false}, {30, false, false, false}};
    // Both seasons get the same numbers, so only the season prefix of a case name tells their rows
    // apart.
    for (auto& s : r.seasons) {
        s.temperature.railForce = {1e4, 2e4, 3e4, -2e4, 0, 1e4};
        s.temperature.railDisp = s.temperature.slip = std::vector<double>(6, 0.001);
        s.temperature.supportForce = {5e3, 0, -5e3};
        // A non-empty combined envelope is what marks the combination as present in the run.
        s.combined = Flat(4e4, -4e4, 0, 1, 6);
        s.train = Flat(1e4, -1e4, 0, 1, 6);
        s.supportMax = s.supportTrainMax = Forces({1, 2, 3}, 0);
        s.supportMin = s.supportTrainMin = Forces({-1, -2, -3}, 1);
    }
    // Turns the second season into winter, so its names begin with 冬季 and its JSON and CSV entries
    // read as winter.
    r.seasons[1].summer = false;
    return r;
}

// Summer's braking group: 12 MPa of tension at x=5 (case 0), -7 MPa of
// compression at x=15 (case 1); its supports and fixed bearings.
void AddSummerBraking(InteractionResults& r) {
    // Starts from 1 MPa and -1 MPa at every seat and then raises two seats: seat 2 (x=5) gets 12e4
    // N = 12 MPa and seat 4 (x=15) gets -7e4 N = -7 MPa, governed by case 1.
    GroupResults& g = r.seasons[0].groups[int(ActionGroup::kBraking)];
    g.ran = true;
    g.railForce = Flat(1e4, -1e4, 0, 0, 6);
    g.railForce.max[2] = 12e4;
    g.railForce.min[4] = -7e4;
    g.railForce.minCase[4] = 1;
    // S1's 200.5 kN is the value the report, JSON and CSV tests look for; S2 carries zero.
    g.supportMax = Forces({100, 200.5, 0}, 0);
    g.supportMin = Forces({-50, -60, 0}, 1);
    // One entry per fixed bearing, matching the two bearings that AddDecks declares.
    g.bearingMax = Forces({100, 200.5}, 0);
    g.bearingMin = Forces({-50, -60}, 1);
}

// Winter's vertical group: its cases are braking cases without the braking.
void AddWinterVertical(InteractionResults& r) {
    GroupResults& g = r.seasons[1].groups[int(ActionGroup::kVertical)];
    g.ran = true;
    // Every seat holds the same 2 and -3 MPa, so the report names the first seat (x=-1) as the
    // place of both extremes.
    g.railForce = Flat(2e4, -3e4, 0, 0, 6);
    g.supportMax = Forces({7, 8, 9}, 0);
    g.supportMin = Forces({-7, -8, -9}, 0);
}

void AddRailBreak(InteractionResults& r) {
    r.railBreak.ran = true;
    // The forces are given in N; the outputs show -1234.5 and 250 kN.
    r.railBreak.supportForce = {-1234.5e3, 0, 250e3};
}

void AddDecks(InteractionResults& r) {
    // Deck and support are zero-based indices here; the outputs name them one-based for decks (D2)
    // and zero-based for supports (S1), and the third field is the bearing's x.
    r.fixedBearings = {{0, 0, 0}, {1, 1, 10}};
    // Two ends per deck, left and then right: deck 1 at -0.35 and 10.35, deck 2 at 9.65 and 20.35.
    r.deckEndX = {-0.35, 10.35, 9.65, 20.35};
    for (auto& s : r.seasons) {
        DeckEndMovement m;
        // The movements are in metres; the outputs give millimetres, so 0.0042 becomes 4.2 mm.
        m.temperatureSlip = 0.0042;
        m.temperatureBearing = -0.0011;
        m.trainSlipMax = {0.0005, 0, 0};
        m.trainSlipMin = {-0.0006, 0, 1};
        m.trainBearingMax = {0.0003, 0, 0};
        m.trainBearingMin = {-0.0002, 0, 1};
        // All four ends carry the same movement, so a row is identified only by its deck, end and
        // x.
        s.deckEnds.assign(4, m);
        s.bearingMax = Forces({300, 400}, 0);
        s.bearingMin = Forces({-300, -400}, 1);
        s.deckAxialMax = Forces({55, 66}, 0);
        s.deckAxialMin = Forces({-55, -66}, 1);
    }
}

std::string Text(const std::vector<std::string>& lines) {
    std::string t;
    // Each line ends with a newline, so a search can span a line break, as the " 夏季 各作用单独\n 制动"
    // parts do.
    for (const auto& line : lines) t += line + "\n";
    return t;
}

// Whether the report holds the line, blanks at its end aside.
bool Holds(const std::vector<std::string>& lines, const std::string& expected) {
    // An all-blank line yields npos, and npos + 1 wraps to 0, so it compares as the empty string.
    for (const auto& line : lines)
        if (line.substr(0, line.find_last_not_of(' ') + 1) == expected) return true;
    return false;
}

std::vector<std::string> CsvNames(const Project& p, const InteractionResults& r) {
    std::vector<std::string> names;
    // Keeps the order of InteractionCsv, so the comparison below also checks the order of the
    // tables.
    for (const auto& [name, text] : InteractionCsv(p, r)) names.push_back(name);
    return names;
}

TEST(InteractionActionsOutput, APartIsShownOnlyWhenTheRunHoldsIt) {
    const Project p = TwoDecks();
    const InteractionResults none = Combination();
    // The baseline: the combination alone, with no group, deck or rail-break part filled.
    const std::vector<std::string> plain = InteractionReport(p, none);
    const struct {
        const char* what;
        std::function<void(InteractionResults&)> fill;
        std::vector<std::string> inReport;
        std::vector<std::string> seasonKeys;  // in summer's JSON object
        std::vector<std::string> topKeys;     // at the JSON's top level beyond today's
        std::vector<std::string> csv;         // beyond the three tables of the combination
    } cases[] = {
        {"nothing", [](InteractionResults&) {}, {}, {}, {}, {}},
        {"summer braking",
         AddSummerBraking,
         {" 夏季 各作用单独\n 制动: 有载线路制动力", " 制动 墩台力"},
         {"groups"},
         {},
         {"rail-stress-summer-braking.csv", "group-reactions.csv"}},
        {"winter vertical",
         AddWinterVertical,
         {" 冬季 各作用单独\n 挠曲: 竖向荷载"},
         {},
         {},
         {"rail-stress-winter-vertical.csv", "group-reactions.csv"}},
        {"rail break", AddRailBreak, {" 断轨墩台力"}, {}, {}, {"group-reactions.csv"}},
        {"decks",
         AddDecks,
         {" 夏季 梁端位移与支座力", " 梁端位移(mm", " 固定支座水平力", " 梁轴力"},
         {"deck_ends", "fixed_bearings", "deck_axial_force"},
         {"fixed_bearings"},
         {"deck-ends.csv", "fixed-bearings.csv", "deck-axial-force.csv"}},
    };
    // Each case adds one part on top of the same combination, so any difference from plain comes
    // from that part.
    for (const auto& c : cases) {
        InteractionResults r = Combination();
        c.fill(r);
        const std::vector<std::string> lines = InteractionReport(p, r);
        const std::string report = Text(lines);
        for (const auto& part : c.inReport)
            EXPECT_NE(report.find(part), std::string::npos) << c.what << ": " << part;
        // The lines of before stay, in their order; what the run does not hold adds none.
        size_t at = 0;
        // A greedy subsequence match: every baseline line must appear in the new report in the
        // same order, with new lines allowed between them.
        for (const auto& line : lines)
            if (at < plain.size() && line == plain[at]) ++at;
        EXPECT_EQ(at, plain.size()) << c.what;
        // A case that expects no new text must leave the report exactly as it was.
        if (c.inReport.empty()) {
            EXPECT_EQ(lines, plain) << c.what;
        }
        // A section heading appears only where one of the case's expected parts holds it, so no
        // part leaks into a case that did not fill it.
        for (const std::string section :
             {"各作用单独", "梁端位移", "固定支座水平力", "梁轴力", "断轨墩台力"}) {
            const bool expected = std::any_of(
                c.inReport.begin(), c.inReport.end(),
                [&](const std::string& part) { return part.find(section) != std::string::npos; });
            EXPECT_EQ(report.find(section) != std::string::npos, expected)
                << c.what << ": " << section;
        }

        const auto json = nlohmann::json::parse(InteractionJson(p, r));
        for (const char* key : {"groups", "deck_ends", "fixed_bearings", "deck_axial_force"}) {
            const bool expected =
                std::find(c.seasonKeys.begin(), c.seasonKeys.end(), key) != c.seasonKeys.end();
            // Winter vertical adds its groups under winter, so summer's object stays without a
            // groups key in that case.
            EXPECT_EQ(json["summer"].contains(key), expected) << c.what << ": " << key;
        }
        // Only the emptiness of topKeys is used: the top-level bearing list exists only when the
        // decks were filled.
        EXPECT_EQ(json.contains("fixed_bearings"), !c.topKeys.empty()) << c.what;
        // The rail_break object itself stays in every case; only its supports list depends on
        // whether the rail break ran.
        EXPECT_EQ(json["rail_break"].contains("supports"), r.railBreak.ran) << c.what;

        // These three tables come from the combination and are present in every case.
        std::vector<std::string> expectedCsv = {"rail-stress.csv", "rail-displacement.csv",
                                                "reactions.csv"};
        expectedCsv.insert(expectedCsv.end(), c.csv.begin(), c.csv.end());
        EXPECT_EQ(CsvNames(p, r), expectedCsv) << c.what;
        // The command line checks its targets against every name a run can give.
        const auto all = InteractionCsvNames();
        // Every table a run writes must be one the command line can ask for by name.
        for (const auto& name : expectedCsv)
            EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
    }
}

TEST(InteractionActionsOutput, TheReportGivesEachGroupsExtremesAndSupportsInColumns) {
    const Project p = TwoDecks();
    InteractionResults r = Combination();
    AddSummerBraking(r);
    AddWinterVertical(r);
    AddRailBreak(r);
    const std::vector<std::string> lines = InteractionReport(p, r);
    // Each line is matched after trailing blanks are trimmed, so the column padding counts only
    // between the fields.
    const std::string expected[] = {
        " 作用        项目            应力(MPa)     位置(m)       控制工况",
        " 制动        最大拉应力      12.000        x=5.000       夏季 正向 制动 车头 x=12.35 m",
        " 制动        最大压应力      -7.000        x=15.000      夏季 反向 牵引 车头 x=30.00 m",
        // The vertical group's case is named without the braking it does not apply.
        " 挠曲        最大拉应力      2.000         x=-1.000      冬季 正向 车头 x=12.35 m",
        " 挠曲        最大压应力      -3.000        x=-1.000      冬季 正向 车头 x=12.35 m",
        " 墩台      x(m)        最大(kN)      最小(kN)      最大控制工况" + std::string(30, ' ') +
            "最小控制工况",
        " S1        10.000      200.500       -60.000       夏季 正向 制动 车头 x=12.35 m" +
            std::string(13, ' ') + "夏季 反向 牵引 车头 x=30.00 m",
        " 断轨墩台力",
        " 墩台      x(m)        断轨(kN)",
        " S0        0.000       -1234.500",
        " S2        20.000      250.000",
    };
    // The sections are searched for anywhere in the report; their order is checked below.
    for (const auto& line : expected) EXPECT_TRUE(Holds(lines, line)) << line;
    // The sections come after the combination's seasons, the rail break's forces
    // under its gap line.
    const std::string report = Text(lines);
    // Winter's 梁温差 line belongs to the combination, so finding it before summer's group section
    // shows that the groups follow both seasons of the combination.
    EXPECT_LT(report.find(" 冬季  梁温差"), report.find(" 夏季 各作用单独"));
    EXPECT_LT(report.find(" 夏季 各作用单独"), report.find(" 冬季 各作用单独"));
    // The rail-break forces come after the winter gap line and before the checks.
    EXPECT_LT(report.find(" 断轨(冬季阻力"), report.find(" 断轨墩台力"));
    EXPECT_LT(report.find(" 断轨墩台力"), report.find(" 检算项目"));
}

// The display column (CJK counts two) where `part` starts in the first line
// that starts with `start`; -1 when there is no such line or part.
int ColumnOf(const std::vector<std::string>& lines, const std::string& start,
             const std::string& part) {
    // rfind(start, 0) == 0 tests that the line begins with start.
    for (const auto& line : lines)
        if (line.rfind(start, 0) == 0) {
            // The search starts at the prefix's last byte, so a part cannot match inside the
            // earlier bytes of the prefix itself.
            const size_t at = line.find(part, start.size() - 1);
            // The column is the display width of the bytes before the match, so two CJK characters
            // count as four columns, not six bytes.
            return at == std::string::npos ? -1 : DisplayWidth(line.substr(0, at));
        }
    return -1;
}

// The columns line up after a Chinese deck name: each value starts under its
// heading.
TEST(InteractionActionsOutput, DeckTablesLineUpByDisplayWidth) {
    Project p = TwoDecks();
    // A two-character Chinese name takes six bytes but four columns, so padding by bytes would
    // shift every later column.
    p.decks[0].name = "一号";
    InteractionResults r = Combination();
    AddDecks(r);
    const std::vector<std::string> lines = InteractionReport(p, r);
    const std::string train = "夏季 正向 制动 车头 x=12.35 m",
                      traction = "夏季 反向 牵引 车头 x=30.00 m";
    const struct {
        const char* header;
        const char* heading;
        const char* row;
        std::string value;
    } cases[] = {
        {" 梁端  ", "温度", " 一号 左端", "4.200"},
        {" 梁端  ", "列车最小", " 一号 左端", "-0.600"},
        {" 梁端  ", "最大控制工况", " 一号 左端", train},
        {" 梁端  ", "最小控制工况", " 一号 左端", traction},
        {" 梁端  ", "温度", "                       支座", "-1.100"},
        {" 梁端  ", "最小控制工况", " D2 右端", traction},
        {" 梁        墩台", "作用", " 一号      S0", "组合"},
        {" 梁        墩台", "最小(kN)", " 一号      S0", "-300.000"},
        {" 梁        墩台", "最小控制工况", " D2        S1", traction},
        {" 梁        固定支座", "最大(kN)", " 一号      S0          ", "55.000"},
        {" 梁        固定支座", "最小控制工况", " 一号      S0          ", traction},
    };
    for (const auto& c : cases) {
        const int heading = ColumnOf(lines, c.header, c.heading);
        // A missing heading would make every row comparison below meaningless, so the test stops
        // here.
        ASSERT_GE(heading, 0) << c.heading;
        EXPECT_EQ(ColumnOf(lines, c.row, c.value), heading) << c.row << " / " << c.heading;
    }
    // The whole row in order: end x -0.350, slip plane, temperature 4.200 mm, train 0.500 and
    // -0.600 mm, then the two governing cases separated by 13 blanks.
    EXPECT_TRUE(Holds(lines, " 一号 左端   -0.350    滑移面  4.200     0.500     -0.600    " +
                                 train + std::string(13, ' ') + traction));
}

TEST(InteractionActionsOutput, JsonHoldsTheGroupsTheDecksAndTheRailBreakInReportUnits) {
    const Project p = TwoDecks();
    InteractionResults r = Combination();
    AddSummerBraking(r);
    AddWinterVertical(r);
    AddRailBreak(r);
    AddDecks(r);
    const auto j = nlohmann::json::parse(InteractionJson(p, r));
    const auto& braking = j["summer"]["groups"]["braking"];
    // Only summer braking ran in summer, so the groups object has exactly one key.
    EXPECT_EQ(j["summer"]["groups"].size(), 1u) << "only the groups that ran";
    // 12e4 N over 0.01 m² gives 12e6 Pa, which is 12 MPa.
    EXPECT_EQ(braking["rail_stress_max_MPa"][2], 12.0);
    EXPECT_EQ(braking["rail_stress_min_MPa"][4], -7.0);
    // The envelope lists one entry per seat, with no thinning.
    EXPECT_EQ(braking["rail_stress_max_MPa"].size(), r.seatX.size());
    EXPECT_EQ(braking["governing_min"][4], "夏季 反向 牵引 车头 x=30.00 m");
    EXPECT_EQ(braking["supports"][1],
              nlohmann::json({{"name", "S1"},
                              {"max_kN", 200.5},
                              {"min_kN", -60.0},
                              {"max_case", "夏季 正向 制动 车头 x=12.35 m"},
                              {"min_case", "夏季 反向 牵引 车头 x=30.00 m"}}));
    // The braking group's second bearing entry is the bearing at S1, the second fixed bearing
    // AddDecks declares.
    EXPECT_EQ(braking["fixed_bearings"][1]["support"], "S1");
    EXPECT_EQ(braking["fixed_bearings"][1]["max_kN"], 200.5);
    // Case 0 is a braking case, yet the vertical group's name leaves out 制动.
    EXPECT_EQ(j["winter"]["groups"]["vertical"]["governing_max"][0], "冬季 正向 车头 x=12.35 m");
    EXPECT_FALSE(j["winter"]["groups"].contains("braking"));

    EXPECT_EQ(j["rail_break"]["supports"][0],
              nlohmann::json({{"name", "S0"}, {"x_m", 0.0}, {"force_kN", -1234.5}}));
    EXPECT_TRUE(j["rail_break"].contains("gap_mm")) << "the keys of before stay";

    // The top-level list gives each bearing's place once; the per-season lists carry the forces.
    EXPECT_EQ(j["fixed_bearings"][1],
              nlohmann::json({{"deck", "D2"}, {"support", "S1"}, {"x_m", 10.0}}));
    // Index 3 is deck 2's right end, since the ends are listed deck by deck, left before right.
    const auto& end = j["winter"]["deck_ends"][3];
    EXPECT_EQ(end["deck"], "D2");
    EXPECT_EQ(end["end"], "right");
    EXPECT_EQ(end["x_m"], 20.35);
    // DOUBLE_EQ allows for the last bit lost when metres are scaled to millimetres.
    EXPECT_DOUBLE_EQ(end["temperature_slip_mm"].get<double>(), 4.2);
    EXPECT_DOUBLE_EQ(end["temperature_bearing_mm"].get<double>(), -1.1);
    EXPECT_DOUBLE_EQ(end["train_slip_min_mm"].get<double>(), -0.6);
    EXPECT_EQ(end["train_slip_min_case"], "冬季 反向 牵引 车头 x=30.00 m");
    EXPECT_DOUBLE_EQ(end["train_bearing_max_mm"].get<double>(), 0.3);
    // -300 kN comes from the season bearing forces Forces({-300, -400}, 1) set in AddDecks.
    EXPECT_EQ(j["summer"]["fixed_bearings"][0]["min_kN"], -300.0);
    EXPECT_EQ(j["summer"]["deck_axial_force"][1]["deck"], "D2");
    EXPECT_EQ(j["summer"]["deck_axial_force"][1]["max_kN"], 66.0);
}

TEST(InteractionActionsOutput, CsvTablesHoldTheGroupsAndTheDecks) {
    const Project p = TwoDecks();
    InteractionResults r = Combination();
    AddSummerBraking(r);
    AddRailBreak(r);
    AddDecks(r);
    std::map<std::string, std::string> tables;
    // Tables are keyed by name; two tables with the same name would keep only the last one.
    for (auto& [name, text] : InteractionCsv(p, r)) tables[name] = text;
    const struct {
        const char* table;
        const char* header;
        const char* row;  // a line the table holds
    } expected[] = {
        {"rail-stress-summer-braking.csv", "x_m,deck,max_MPa,min_MPa,max_case,min_case",
         "15,2,1,-7,夏季 正向 制动 车头 x=12.35 m,夏季 反向 牵引 车头 x=30.00 m"},
        {"group-reactions.csv", "support,x_m,season,action,max_kN,min_kN,max_case,min_case",
         "S1,10,summer,braking,200.5,-60,夏季 正向 制动 车头 x=12.35 m,夏季 反向 牵引 车头 x=30.00 "
         "m"},
        {"group-reactions.csv", "support,x_m,season,action,max_kN,min_kN,max_case,min_case",
         "S0,0,winter,rail_break,-1234.5,-1234.5,,"},
        {"deck-ends.csv",
         "deck,end,x_m,season,temperature_slip_mm,temperature_bearing_mm,train_slip_max_mm,"
         "train_slip_max_case,train_slip_min_mm,train_slip_min_case,train_bearing_max_mm,"
         "train_bearing_max_case,train_bearing_min_mm,train_bearing_min_case",
         "D1,right,10.35,winter,4.2,-1.1,0.5,冬季 正向 制动 车头 x=12.35 m,-0.6,"
         "冬季 反向 牵引 车头 x=30.00 m,0.3,冬季 正向 制动 车头 x=12.35 m,-0.2,"
         "冬季 反向 牵引 车头 x=30.00 m"},
        {"fixed-bearings.csv", "deck,support,x_m,season,action,max_kN,min_kN,max_case,min_case",
         "D2,S1,10,summer,braking,200.5,-60,夏季 正向 制动 车头 x=12.35 m,夏季 反向 牵引 车头 "
         "x=30.00 m"},
        {"fixed-bearings.csv", "deck,support,x_m,season,action,max_kN,min_kN,max_case,min_case",
         "D1,S0,0,winter,combined,300,-300,冬季 正向 制动 车头 x=12.35 m,冬季 反向 牵引 车头 "
         "x=30.00 m"},
        {"deck-axial-force.csv", "deck,season,max_kN,min_kN,max_case,min_case",
         "D2,summer,66,-66,夏季 正向 制动 车头 x=12.35 m,夏季 反向 牵引 车头 x=30.00 m"},
    };
    for (const auto& e : expected) {
        // Stops here when a table is missing, so the lookup below does not create an empty entry.
        ASSERT_TRUE(tables.count(e.table)) << e.table;
        const std::string& t = tables[e.table];
        EXPECT_EQ(t.substr(0, t.find('\n')), e.header) << e.table;
        // Framing the row with newlines makes it match a whole line and keeps it from matching the
        // header.
        EXPECT_NE(t.find(std::string("\n") + e.row + "\n"), std::string::npos) << e.table << "\n"
                                                                               << t;
    }
    // A row per seat, per support and group (and the rail break), per deck end.
    auto rows = [&](const char* table) {
        // Counts newlines and subtracts one for the header, which holds as long as every line, the
        // last included, ends with a newline.
        return std::count(tables[table].begin(), tables[table].end(), '\n') - 1;
    };
    // One row per seat: six seats.
    EXPECT_EQ(rows("rail-stress-summer-braking.csv"), 6);
    // Three supports for summer braking and three for the rail break.
    EXPECT_EQ(rows("group-reactions.csv"), 3 * 2);
    // Four deck ends in each of two seasons.
    EXPECT_EQ(rows("deck-ends.csv"), 2 * 4);
    // Two bearings in each season for the combination, plus two for summer braking.
    EXPECT_EQ(rows("fixed-bearings.csv"), 2 * 2 + 1 * 2);
}

TEST(InteractionActionsOutput, TheStressChartShowsThePickedGroup) {
    const Project p = TwoDecks();
    InteractionResults r = Combination();
    // With no group run, only the combination can be charted.
    EXPECT_EQ(ShowableStress(r), std::vector<int>{kCombinationShown});
    AddSummerBraking(r);
    AddWinterVertical(r);
    // Groups that ran in either season are listed after the combination in group order, so
    // vertical comes before braking.
    EXPECT_EQ(ShowableStress(r), (std::vector<int>{kCombinationShown, int(ActionGroup::kVertical),
                                                   int(ActionGroup::kBraking)}));
    const auto braking = RailStressSeries(p, r, int(ActionGroup::kBraking));
    // Only summer ran braking, so there is one max and one min series, followed by the two limit
    // lines.
    ASSERT_EQ(braking.size(), 4u) << "summer's envelopes and the two limits";
    EXPECT_EQ(braking[0].label, "夏季制动最大");
    EXPECT_EQ(braking[1].label, "夏季制动最小");
    EXPECT_EQ(braking[0].y[2], 12.0);
    EXPECT_EQ(braking[1].y[4], -7.0);
    // The limits come after the envelopes, compression third.
    EXPECT_EQ(braking[2].role, SeriesRole::kCompressionLimit);
    const auto combined = RailStressSeries(p, r);
    // Both seasons' max and min plus the two limits; index 2 is winter's max, where 4e4 N over
    // 0.01 m² gives 4 MPa.
    ASSERT_EQ(combined.size(), 6u);
    EXPECT_EQ(combined[2].label, "冬季组合最大");
    EXPECT_EQ(combined[2].y[0], 4.0);
}

// A real run of two concrete decks: every group in both seasons, the decks
// and the rail break reach the report, the JSON and the CSV with the run's
// own numbers; a project asking for braking alone shows nothing else of them.
TEST(InteractionActionsOutput, ARealRunShowsWhatItComputed) {
    Project p = EqualSpans(2, 24, 210e9 * 77.45e-4, 15e3, 15e3, 2e-3);
    MakeConcreteDecks(p);
    // The area matches the 77.45e-4 m² in the stiffness passed to EqualSpans, so the stresses
    // agree with the solved forces.
    p.rail.area = 77.45e-4;
    p.embankmentLeft = p.embankmentRight = 40;
    p.loads.trains = {{"user", {{0, 60, 80e3, false}}, 60, 1.0}};
    p.settings.positions = {20, 45};
    const InteractionResults r = RunInteraction(p);
    ASSERT_TRUE(r.converged);
    const std::string report = Text(InteractionReport(p, r));
    for (const char* part : {" 夏季 各作用单独\n 伸缩: 温度; 挠曲: ", " 冬季 各作用单独\n",
                             " 牵引 墩台力", " 夏季 梁端位移与支座力", " 断轨墩台力"})
        EXPECT_NE(report.find(part), std::string::npos) << part;

    const auto j = nlohmann::json::parse(InteractionJson(p, r));
    // Newtons per MPa: a force divided by this gives MPa, e.g. 77.45e-4 m² × 1e6 gives 7745 N per
    // MPa.
    const double mpa = p.rail.area * 1e6;
    for (int season = 0; season < 2; ++season) {
        const auto& groups = j[season == 0 ? "summer" : "winter"]["groups"];
        // With the default parts, every group runs in both seasons.
        for (int g = 0; g < kActionGroups; ++g) {
            const GroupResults& gr = r.seasons[season].groups[g];
            ASSERT_TRUE(gr.ran);
            const auto& jg = groups[GroupKey(ActionGroup(g))];
            for (size_t i : {size_t(0), r.seatX.size() / 2})
                EXPECT_EQ(jg["rail_stress_max_MPa"][i].get<double>(), gr.railForce.max[i] / mpa);
            // One support entry per support of the project.
            ASSERT_EQ(jg["supports"].size(), p.supports.size());
            EXPECT_EQ(jg["supports"][0]["min_kN"].get<double>(), gr.supportMin[0].value / 1e3);
        }
        // The vertical load alone names its cases without braking or traction.
        for (const auto& name : groups["vertical"]["governing_max"]) {
            const std::string text = name.get<std::string>();
            EXPECT_EQ(text.find("制动"), std::string::npos) << text;
            EXPECT_EQ(text.find("牵引"), std::string::npos) << text;
        }
    }
    ASSERT_EQ(j["rail_break"]["supports"].size(), p.supports.size());
    EXPECT_EQ(j["rail_break"]["supports"][0]["force_kN"].get<double>(),
              r.railBreak.supportForce[0] / 1e3);
    EXPECT_EQ(j["summer"]["deck_ends"].size(), 2 * p.decks.size());
    EXPECT_EQ(j["winter"]["fixed_bearings"].size(), r.fixedBearings.size());
    // Three combination tables, eight per-season group stress tables (four groups × two seasons)
    // and four more: group-reactions, deck-ends, fixed-bearings and deck-axial-force.
    EXPECT_EQ(CsvNames(p, r).size(), 3u + 8u + 4u) << "every table";

    // Braking alone, without the combination and the rail break: the temperature
    // state, braking and the decks' temperature movements, nothing else.
    p.settings.groups = kGroupBraking;
    const InteractionResults braking = RunInteraction(p);
    ASSERT_TRUE(braking.converged);
    const auto jb = nlohmann::json::parse(InteractionJson(p, braking));
    EXPECT_EQ(jb["summer"]["groups"].size(), 1u);
    EXPECT_TRUE(jb["summer"]["groups"].contains("braking"));
    EXPECT_FALSE(jb["summer"].contains("combined"));
    // The support entry keeps its temperature force but drops the combination's.
    EXPECT_FALSE(jb["summer"]["supports"][0].contains("combined_max_kN"));
    EXPECT_TRUE(jb["summer"]["supports"][0].contains("temperature_kN"));
    // Without the combination, the deck ends carry no train movement.
    EXPECT_FALSE(jb["winter"]["deck_ends"][0].contains("train_slip_max_mm"));
    EXPECT_FALSE(jb.contains("rail_break"));
    const std::string brakingReport = Text(InteractionReport(p, braking));
    // None of these strings may appear: the combination's stress row, the vertical group, the gap,
    // the rail-break forces and the train movement column.
    for (const char* absent :
         {" 组合        最大拉应力", " 挠曲 ", "断缝", "断轨墩台力", "列车最大"})
        EXPECT_EQ(brakingReport.find(absent), std::string::npos) << absent;
    EXPECT_NE(brakingReport.find(" 制动 墩台力"), std::string::npos);
    // The combination's cells stay empty beside the temperature's.
    for (const auto& [name, text] : InteractionCsv(p, braking)) {
        if (name != "reactions.csv") continue;
        // The leading newline anchors the match at the start of S0's summer row.
        const size_t row = text.find("\nS0,0,summer,");
        ASSERT_NE(row, std::string::npos) << text;
        // Cuts the row out from the character after its newline up to the next newline.
        const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
        // The temperature force is followed by four empty cells where the combination's values
        // would be.
        EXPECT_EQ(line, "S0,0,summer," +
                            FormatCell(braking.seasons[0].temperature.supportForce[0] / 1e3) +
                            ",,,,");
    }
    // Without the combination, no support-force chart has a series.
    EXPECT_EQ(SupportForceSeries(braking).size(), 0u);
    // Only braking ran, and the combination, absent here, is not offered.
    EXPECT_EQ(ShowableStress(braking), std::vector<int>{int(ActionGroup::kBraking)});
}

}  // namespace
}  // namespace cwr::interaction
