// cwr-bridge-cli interaction: exit status for met and unmet checks, refused
// files and non-convergence; the written files; a pinned example report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cli_test_support.h"

namespace cwr {
namespace {

namespace fs = std::filesystem;
using clitest::ReadFile;
using clitest::RunWith;

const fs::path kExamples = fs::path(CWR_REFERENCE_DIR) / ".." / ".." / "examples";
const fs::path kPinned = fs::path(CWR_REFERENCE_DIR) / ".." / "interaction-reference";

struct InteractionCli : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() /
        ("cwr-interaction-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
};

// The single 24 m span (decks and rail in the vertical plane, the default; the
// rail's centroid 0.3 m above the slip plane), pinned after these hand checks:
// the rail-break gap (59.690 mm) lies 0.5 % under N^2/(EA F) + u0 = 59.98 mm of
// track on ground (the cold deck on its fixed bearing holds the rail a little);
// the movable bearing's support A1 carries nothing; the temperature force on A0
// (344.212 kN) stays under 20 kN/m over the 24.6 m deck (492 kN); summer and
// winter temperature stresses mirror each other (10.822 / -12.548 MPa); against
// the axial rail of the earlier pin the rail stresses move by under 2 %. Exit 1:
// the gap exceeds 50 mm. The reverse train with its head on the deck end
// (x=-0.30 m) or on the abutment face (x=-0.40 m) loads the deck alike: where
// the two tie, the position printed is the one ahead by round-off. Each case is
// balanced exactly on the pieces of its laws, so the largest out-of-balance
// force over the whole run prints as 0.000 N. The five 30 m ballastless decks
// are pinned as run, after reading that every check is met, that the right abutment (movable
// bearings only) carries nothing and that the gap, 38.589 mm, lies between the
// track-on-ground value with 40 kN/m at 0.5 mm (29.5 mm) and that value plus
// the cold decks' drag.
TEST_F(InteractionCli, SingleSpanReportIsThePinnedOneAndItsUnmetCheckExitsOne) {
    const auto r = RunWith({"interaction", (kExamples / "single-span-24m.json").string(), "-o",
                            (dir / "report.txt").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(ReadFile(dir / "report.txt"), ReadFile(kPinned / "single-span-24m.txt"));
    EXPECT_NE(ReadFile(dir / "report.txt").find(" 不满足"), std::string::npos);
}

// The double-track viaduct (ten 32 m decks on 400 kN/mm piers, two identical
// ballasted tracks), pinned after these hand checks: both tracks give the
// same stresses, each governed by the case that brakes on the other track
// while it carries the accelerating train (the mirror case); the temperature
// forces on the supports are twice the one-track viaduct's within 0.4 %
// (A0 -677.3 against 2 x -337.5 kN: both tracks pull on the deck, each a
// little less, the deck moving less), the temperature stresses a little
// under the one-track ones (24.63 / 24.94 MPa); braking with traction on the
// other track puts 1.2 to 1.5 times the one-track train forces on the piers
// (P5 -1427 against -888 kN), not twice, since traction is capped at 1330
// kN; the right abutment (movable bearings only) carries nothing. The CSV
// tables along the rail hold both tracks' seats, and the PDF draws each
// track's rail.
TEST_F(InteractionCli, DoubleTrackReportIsThePinnedOneAndEveryOutputShowsBothTracks) {
    const fs::path project = kExamples / "ten-spans-32m-double-track.json";
#ifdef CWR_SANITIZED_RUN
    // The whole double-track analysis takes many minutes under the sanitizers;
    // the core tests run two-track analyses there, the release build this pin.
    GTEST_SKIP() << "the pinned double-track run is left to the release build";
#endif
    const auto r = RunWith({"interaction", project.string(), "-o", (dir / "report.txt").string(),
                            "--json", (dir / "results.json").string(), "--csv",
                            (dir / "csv").string(), "--pdf", (dir / "report.pdf").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(ReadFile(dir / "report.txt"), ReadFile(kPinned / "ten-spans-32m-double-track.txt"));
    const auto json = nlohmann::json::parse(ReadFile(dir / "results.json"));
    ASSERT_EQ(json.at("tracks").size(), 2u);
    EXPECT_EQ(json.at("tracks").at(1).at("name"), "线2");
    EXPECT_EQ(json.at("summer").at("supports").size(), 11u);
    const std::string stress = ReadFile(dir / "csv" / "rail-stress.csv");
    EXPECT_EQ(stress.rfind("track,x_m,", 0), 0u);
    EXPECT_NE(stress.find("\n线1,"), std::string::npos);
    EXPECT_NE(stress.find("\n线2,"), std::string::npos);
    EXPECT_EQ(ReadFile(dir / "report.pdf").rfind("%PDF-", 0), 0u);
}

// The continuous girder under LM71 and SW/0 with a frozen winter track,
// pinned as run after reading that each train governs somewhere: LM71, the
// longer train braking over the whole girder, the largest rail stresses at
// the girder's ends; SW/0, its 133 kN/m blocks bending the 64 m span, winter's
// largest compression in that span, the end rotation and the rail's slip on
// the deck; every governing case names its train and the echo lists both.
TEST_F(InteractionCli, TwoTrainReportIsThePinnedOneAndNamesTheGoverningTrain) {
    const auto r =
        RunWith({"interaction", (kExamples / "continuous-40-64-40m-two-trains.json").string(), "-o",
                 (dir / "report.txt").string(), "--json", (dir / "results.json").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string report = ReadFile(dir / "report.txt");
    EXPECT_EQ(report, ReadFile(kPinned / "continuous-40-64-40m-two-trains.txt"));
    for (const char* train :
         {" 列车: LM71, 长 300.000 m", " 列车: SW/0, 长 35.300 m", "夏季 LM71 正向", "冬季 SW/0 "})
        EXPECT_NE(report.find(train), std::string::npos) << train;
    const auto json = nlohmann::json::parse(ReadFile(dir / "results.json"));
    ASSERT_EQ(json.at("trains").size(), 2u);
    EXPECT_EQ(json.at("trains").at(1).at("name"), "SW/0");
}

// Two 32 m decks, the second against a back wall behind the right abutment
// (5 mm gap, soil 200 kN/mm up to 2000 kN) and the pier between them a law
// (300 kN/mm up to 900 kN), pinned after these hand checks: in winter the
// decks shrink away from the wall, which carries nothing in any case (A2 0.000
// throughout); in summer the second deck, fixed on the pier, grows by
// α·ΔT·L = 11.32 mm from it, less the pier's 2.63 mm (789.800 kN at 300 kN/mm),
// and presses the wall by the rest beyond the gap: 200 kN/mm × (8.69 - 5 mm)
// = 738 kN less the deck's shortening and the track's drag, 704.557 kN on A2.
TEST_F(InteractionCli, TheBackWallExampleReportIsThePinnedOne) {
    const auto r = RunWith({"interaction", (kExamples / "two-spans-back-wall.json").string(), "-o",
                            (dir / "report.txt").string()});
    EXPECT_EQ(r.status, 1) << r.err;  // the rail-break gap, 60.050 mm, exceeds 50 mm
    EXPECT_EQ(ReadFile(dir / "report.txt"), ReadFile(kPinned / "two-spans-back-wall.txt"));
}

TEST_F(InteractionCli, AllChecksMetExitsZeroAndWritesCsvJsonAndPdf) {
    const auto r = RunWith({"interaction", (kExamples / "five-spans-30m-ballastless.json").string(),
                            "--csv", (dir / "csv").string(), "--json",
                            (dir / "results.json").string(), "--pdf", (dir / "r.pdf").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" 结论: 全部满足"), std::string::npos);
    // Printed to stdout: the pinned report's lines, ended by LF instead of CR LF.
    std::string pinned = ReadFile(kPinned / "five-spans-30m-ballastless.txt");
    pinned.erase(std::remove(pinned.begin(), pinned.end(), '\r'), pinned.end());
    EXPECT_EQ(r.out, pinned);
    for (const char* name : {"rail-stress.csv", "rail-displacement.csv", "reactions.csv"})
        EXPECT_TRUE(fs::file_size(dir / "csv" / name) > 100) << name;
    const std::string csv = ReadFile(dir / "csv" / "reactions.csv");
    EXPECT_EQ(csv.rfind("support,x_m,season,", 0), 0u);
    const auto json = nlohmann::json::parse(ReadFile(dir / "results.json"));
    EXPECT_TRUE(json.at("converged").get<bool>());
    ASSERT_EQ(json.at("checks").size(), 6u);
    for (const auto& c : json.at("checks")) EXPECT_TRUE(c.at("met").get<bool>());
    EXPECT_EQ(json.at("summer").at("supports").size(), 6u);
    // Four report pages (the combination, each action alone, the decks) and two
    // pages of three diagrams.
    const std::string pdf = ReadFile(dir / "r.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/Count 6 >>"), std::string::npos);
    // The support forces are bars, one per support of each set in the screen's
    // colours (the second set's red), not lines joining the supports.
    // (A point of a line would be a 3.6 pt square.)
    const std::regex red("0\\.84 0\\.15 0\\.16 rg\n[-0-9.]+ [-0-9.]+ ([0-9.]+) [-0-9.]+ re f\n");
    size_t bars = 0;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), red); it != std::sregex_iterator();
         ++it)
        bars += std::stod((*it)[1]) > 4;
    EXPECT_EQ(bars, json.at("summer").at("supports").size());
}

TEST_F(InteractionCli, RefusedInputExitsTwoWithOneLineNamingIt) {
    const fs::path bad = Write("bad.json",
                               "{\n  \"format\": \"cwr-bridge-interaction\",\n"
                               "  \"version\": 1,\n  \"decks\": 3\n}\n");
    // The single span at a train step of 1 cm: 454459 solves.
    std::string fine = ReadFile(kExamples / "single-span-24m.json");
    fine.replace(fine.find("\"version\": 1,"), 13,
                 "\"version\": 1,\n  \"analysis\": {\"position_step_m\": 0.01},");
    const fs::path tooFine = Write("fine.json", fine);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"interaction", bad.string()}, ": line 4: /decks: expected a list of decks\n"},
        {{"interaction", (dir / "missing.json").string()},
         "cannot read " + (dir / "missing.json").string() + ": No such file or directory"},
        {{"interaction"}, "project"},
        {{"interaction", (kExamples / "single-span-24m.json").string(), "-o",
          (dir / "no" / "such" / "dir" / "r.txt").string()},
         "--output " + (dir / "no" / "such" / "dir" / "r.txt").string() +
             ": cannot create a file in " + (dir / "no" / "such" / "dir").string() +
             ": No such file or directory"},
        {{"interaction", (kExamples / "single-span-24m.json").string(), "-o",
          (dir / "r.txt").string(), "--pdf", (dir / "r.txt").string()},
         "each output needs a path of its own"},
        {{"interaction", (kExamples / "single-span-24m.json").string(), "--speed", "2"}, "--speed"},
        {{"interaction", tooFine.string()},
         ": line 4: /analysis/position_step_m: expected a step that keeps the analysis within "
         "200000 solves (this one asks for 454459: trains x positions x directions x "
         "braking/traction x seasons, and each action alone)\n"},
        {{"-o", (dir / "r.txt").string(), "interaction", tooFine.string()},
         "give it as the first argument"},
    };
    for (const auto& c : cases) {
        const auto r = RunWith(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Fields of one CSV line as a spreadsheet splits them (quoted fields, doubled quotes).
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Support names with a comma and with a formula: every row of reactions.csv
// keeps the header's eight fields, and no name cell starts a formula.
TEST_F(InteractionCli, SupportNamesInReactionsCsvStayOneTextField) {
    std::string text = ReadFile(kExamples / "single-span-24m.json");
    text.replace(text.find("\"A0\""), 4, "\"A0, Beijing side\"");
    text.replace(text.find("\"A1\""), 4, "\"=HYPERLINK(\\\"http://x\\\",\\\"A1\\\")\"");
    const fs::path project = Write("names.json", text);
    const auto r = RunWith({"interaction", project.string(), "--csv", (dir / "csv").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    std::istringstream csv(ReadFile(dir / "csv" / "reactions.csv"));
    std::vector<std::string> names;
    for (std::string line; std::getline(csv, line);) {
        const auto fields = CsvFields(line);
        EXPECT_EQ(fields.size(), 8u) << line;
        names.push_back(fields.front());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"support", "A0, Beijing side", "A0, Beijing side",
                                               "'=HYPERLINK(\"http://x\",\"A1\")",
                                               "'=HYPERLINK(\"http://x\",\"A1\")"}));
}

// Files made to exhaust the reader or the model: each refused at once, exit 2,
// one line on stderr naming the line and key, before any progress line.
TEST_F(InteractionCli, HostileProjectsAreRefusedAtOnceWithTheirKey) {
    const std::string example = ReadFile(kExamples / "single-span-24m.json");
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = example;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string huge =
        edited("\"version\": 1,",
               "\"version\": 1, \"embankment_left_m\": 10000, \"embankment_right_m\": 10000,\n"
               "  \"analysis\": {\"seat_spacing_m\": 0.1},");
    const struct {
        std::string name, text, message;
    } cases[] = {
        {"deep.json", std::string(100000, '[') + std::string(100000, ']'),
         ": line 1: /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: expected no deeper nesting (a project "
         "file nests no deeper than 64 levels)\n"},
        {"open.json", std::string(100000, '['), "expected no deeper nesting"},
        {"huge.json", huge,
         ": line 4: /analysis/seat_spacing_m: expected a spacing that keeps the model within "
         "100000 seats (this one makes 200249)\n"},
        {"nul.json", example + std::string(1, '\0') + "{}", "expected a text without NUL bytes"},
        {"twice.json", edited("\"version\": 1,", "\"version\": 1, \"version\": 1,"),
         ": line 3: /version: expected a key given once (it is given twice)\n"},
        {"overflow.json", edited("\"A_m2\": 6.5", "\"A_m2\": 1e309"),
         "/decks/0/A_m2: expected a number a double can hold\n"},
        {"escape.json", edited("\"A0\"", "\"A0\\u001b[2J\""),
         "/supports/0/name: expected a text without control characters\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunWith({"interaction", Write(c.name, c.text).string()});
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find("计算中"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

TEST_F(InteractionCli, TheTopLevelHelpListsTheCommand) {
    const auto r = RunWith({"--help"});
    EXPECT_EQ(r.status, 0);
    const size_t at = r.out.find("\n  interaction ");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cwr-bridge-cli interaction PROJECT.json", at), std::string::npos);
}

TEST_F(InteractionCli, NonConvergenceExitsThreeAndNamesTheCase) {
    // The rail between two expansion devices on one deck, braked far beyond the track's strength.
    std::string text = ReadFile(kExamples / "single-span-24m.json");
    text.replace(text.find("\"version\": 1,"), 13,
                 "\"version\": 1,\n  \"expansion_devices_m\": [4, 20],");
    text.replace(text.find("\"train\""), 7, "\"braking_kN_per_m\": 500, \"train\"");
    const fs::path project = Write("brake.json", text);
    const std::string command = std::string("\"") + CWR_CLI_PATH + "\" interaction \"" +
                                project.string() + "\" -o \"" + (dir / "r.txt").string() +
                                "\" 2>\"" + (dir / "err.txt").string() + "\"";
    EXPECT_EQ(clitest::Shell(command), 3);
    const std::string err = ReadFile(dir / "err.txt");
    EXPECT_NE(err.find("制动 车头 x="), std::string::npos) << err;
    EXPECT_NE(err.find("不收敛"), std::string::npos) << err;
    const std::string report = ReadFile(dir / "r.txt");
    EXPECT_NE(report.find("不收敛"), std::string::npos);
    EXPECT_EQ(report.find("检算项目"), std::string::npos) << "no numbers from a failed run";
}

}  // namespace
}  // namespace cwr
