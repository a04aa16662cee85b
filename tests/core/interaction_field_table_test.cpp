// The field table drives the file's numbers: a row added to a copy of a table
// is read, written and checked with nothing else changed, and every row's
// range is the same one in the reader and in the checks on a project, named
// under the row's own key.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "interaction/io/field_io.h"
#include "interaction/io/project_file.h"

namespace cwr::interaction {
namespace {

TEST(FieldTable, ARowAddedToATableIsReadWrittenAndChecked) {
    FieldTable<RailSection> table = RailFields();
    table.push_back({{"head_height_mm", 1e-3, 0, 500, true, false, false, "a height of 0..500 mm",
                      "mm", "轨头高度", "", "railHead"},
                     &RailSection::eRail});
    const nlohmann::json j = nlohmann::json::parse(R"({"head_height_mm": 170})");
    RailSection rail;
    ObjectReader reader(j, "/rail");
    ReadFields(reader, table, rail);
    EXPECT_NO_THROW(reader.Finish());
    EXPECT_DOUBLE_EQ(rail.eRail, 0.17);

    nlohmann::ordered_json written;
    WriteFields(written, table, rail);
    EXPECT_EQ(written["head_height_mm"].get<double>(), 170);

    rail.eRail = 0.6;  // 600 mm
    std::vector<ProjectIssue> issues;
    CheckFields(issues, "/rail", table, rail);
    ASSERT_EQ(issues.size(), 1u);  // e_rail_m (0..5 m) holds it, the new row does not
    EXPECT_EQ(issues.front().key, "/rail/head_height_mm");
    EXPECT_EQ(issues.front().expected, "a height of 0..500 mm");

    const nlohmann::json bad = nlohmann::json::parse(R"({"head_height_mm": 501})");
    ObjectReader badReader(bad, "/rail");
    try {
        ReadFields(badReader, table, rail);
        ADD_FAILURE() << "501 mm was read";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.key, "/rail/head_height_mm");
    }
}

std::string Example() {
    std::ifstream in(std::string(CWR_EXAMPLES_DIR) + "/three-spans-24-32-24m.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// For every row: its bounds read, just beyond them the reader refuses the file
// under the row's key, and the checks on the project name the same key.
template <class T>
void CheckEveryRow(const FieldTable<T>& table, const std::string& prefix,
                   const std::function<T&(Project&)>& part) {
    Project base;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(Example(), base, error)) << error.Text();
    for (const auto& row : table) {
        const FieldRule& f = row.rule;
        const std::string key = prefix + "/" + f.key;
        const double step = f.whole ? 1 : 1e-6 * std::max({std::fabs(f.lo), std::fabs(f.hi), 1e-3});
        const double outside[] = {f.aboveLo ? f.lo : f.lo - step, f.hi + step};
        for (double v : {f.lo, f.hi}) {
            if (f.aboveLo && v == f.lo) continue;
            Project p = base;
            row.SetSi(part(p), f.ToSi(v));
            // A bound itself is in range (the run may still be refused for its size).
            Project back;
            if (!ReadProject(WriteProject(p), back, error)) {
                EXPECT_NE(error.expected, RangeExpected(f)) << key << " " << v;
            }
        }
        for (double v : outside) {
            Project p = base;
            row.SetSi(part(p), f.ToSi(v));
            const auto issues = CheckProject(p);
            const bool named = std::any_of(issues.begin(), issues.end(), [&](const auto& i) {
                return i.key == key && i.expected == RangeExpected(f);
            });
            EXPECT_TRUE(named) << key << " " << v;
            Project back;
            EXPECT_FALSE(ReadProject(WriteProject(p), back, error)) << key << " " << v;
            EXPECT_EQ(error.key, key) << v << " " << error.Text();
            EXPECT_EQ(error.expected, RangeExpected(f)) << v << " " << error.Text();
        }
    }
}

TEST(FieldTable, EachRowHasOneRangeInTheReaderAndTheChecks) {
    CheckEveryRow<Project>(ProjectFields(), "", [](Project& p) -> Project& { return p; });
    CheckEveryRow<RailSection>(RailFields(), "/rail",
                               [](Project& p) -> RailSection& { return p.rail; });
    CheckEveryRow<SeatSprings>(SeatSpringFields(), "/track/seat_springs",
                               [](Project& p) -> SeatSprings& { return p.track.seats; });
    CheckEveryRow<Deck>(DeckFields(), "/decks/1", [](Project& p) -> Deck& { return p.decks[1]; });
    CheckEveryRow<Loads>(LoadFields(), "/loads", [](Project& p) -> Loads& { return p.loads; });
    CheckEveryRow<LimitProfile>(LimitFields(), "/limits", [](Project& p) -> LimitProfile& {
        p.limits.name = "user";  // a built-in profile is written by its name alone
        return p.limits;
    });
    CheckEveryRow<AnalysisSettings>(SettingFields(), "/analysis",
                                    [](Project& p) -> AnalysisSettings& { return p.settings; });
}

}  // namespace
}  // namespace cwr::interaction
