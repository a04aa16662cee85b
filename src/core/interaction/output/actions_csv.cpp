/*
 * Turns an InteractionResults into CSV tables, each returned as a file name paired with its text,
 * one row per line. Values leave the model in SI and are converted on the way: forces from N to kN
 * by dividing by 1e3, movements from m to mm by multiplying by 1e3, and rail forces to MPa over
 * the rail's area. Each table builder tests the same *Shown predicates that ActionsCsv uses to
 * decide whether the table exists, so a table is given only when it has rows. ActionsCsvNames
 * builds its names through the same helpers and in the same order ActionsCsv emits tables.
 */
#include "interaction/output/actions_csv.h"

#include "interaction/output/actions_report.h"
#include "interaction/output/case_text.h"
#include "interaction/output/csv_text.h"
#include "report/number_format.h"

namespace cwr::interaction {
namespace {

// Indexed by the season number 0 or 1 that every loop here uses, matching r.seasons[0] and
// r.seasons[1].
const char* const kSeasonKeys[2] = {"summer", "winter"};

// Season 1 gives "rail-stress-winter-" followed by GroupKey(g) and ".csv"; ActionsCsvNames and
// ActionsCsv both build names here, so the listed names and the given tables agree.
std::string EnvelopeName(int season, ActionGroup g) {
    return std::string("rail-stress-") + kSeasonKeys[season] + "-" + GroupKey(g) + ".csv";
}

// The cells of a largest and smallest force (kN) with their cases.
std::string ForceCells(const Extreme& max, const Extreme& min, const std::string& maxCase,
                       const std::string& minCase) {
    // Starts with a comma so it appends straight after the caller's last cell, giving four cells:
    // the largest kN, the smallest kN, then their two case names.
    return "," + FormatCell(max.value / 1e3) + "," + FormatCell(min.value / 1e3) + "," +
           CsvText(maxCase) + "," + CsvText(minCase);
}

// One row per seat: its position, its deck, the largest and smallest rail stress, and the cases
// that govern them.
std::string EnvelopeCsv(const Project& p, const InteractionResults& r, int season, ActionGroup g) {
    const Envelope& env = r.seasons[season].groups[int(g)].railForce;
    // The area in m² times 1e6, so a force in N divided by it comes out in MPa: an area of 0.0077
    // m² gives a = 7700, and a force of 770000 N then gives 100 MPa.
    const double a = p.rail.area * 1e6;
    // A seat beyond the end of a case list is named as case -1, through GroupCaseName like any
    // other case.
    auto name = [&](const std::vector<int>& cases, size_t i) {
        return CsvText(GroupCaseName(r, season, g, i < cases.size() ? cases[i] : -1));
    };
    std::string t = "x_m,deck,max_MPa,min_MPa,max_case,min_case\n";
    // Rows follow seatX and read env.max and env.min at the same index, so both must hold a value
    // per seat; the deck cell is 1-based, with 0 when seatDeck has no entry for the seat.
    for (size_t i = 0; i < r.seatX.size(); ++i)
        t += FormatCell(r.seatX[i]) + "," +
             std::to_string(i < r.seatDeck.size() ? r.seatDeck[i] + 1 : 0) + "," +
             FormatCell(env.max[i] / a) + "," + FormatCell(env.min[i] / a) + "," +
             name(env.maxCase, i) + "," + name(env.minCase, i) + "\n";
    return t;
}

// Rows run support by support, then season, then group, each repeating the support's name and
// position in its first two cells.
std::string GroupReactionsCsv(const Project& p, const InteractionResults& r) {
    std::string t = "support,x_m,season,action,max_kN,min_kN,max_case,min_case\n";
    for (size_t k = 0; k < p.supports.size(); ++k) {
        const std::string support = CsvText(p.supports[k].name) + "," + FormatCell(r.supportX[k]);
        for (int season = 0; season < 2; ++season)
            for (int g = 0; g < kActionGroups; ++g) {
                const GroupResults& gr = r.seasons[season].groups[g];
                // A group that is not shown, or whose support lists differ in length from the
                // project's supports, writes no row, so index k always lies within both lists.
                if (!GroupShown(r, gr) || gr.supportMax.size() != p.supports.size() ||
                    gr.supportMin.size() != p.supports.size())
                    continue;
                const ActionGroup group = ActionGroup(g);
                t += support + "," + kSeasonKeys[season] + "," + GroupKey(group) +
                     ForceCells(gr.supportMax[k], gr.supportMin[k],
                                GroupCaseName(r, season, group, gr.supportMax[k].trainCase),
                                GroupCaseName(r, season, group, gr.supportMin[k].trainCase)) +
                     "\n";
            }
        // The rail break (winter): one force, the largest and smallest alike.
        if (r.railBreak.ran && r.railBreak.supportForce.size() == p.supports.size()) {
            // The one Extreme serves as both largest and smallest, so both force cells show the
            // same rail-break force and both case cells stay empty.
            const Extreme f{r.railBreak.supportForce[k], int(k), -1};
            t += support + ",winter,rail_break" + ForceCells(f, f, "", "") + "\n";
        }
    }
    return t;
}

std::string DeckEndsCsv(const Project& p, const InteractionResults& r) {
    std::string t =
        "deck,end,x_m,season,temperature_slip_mm,temperature_bearing_mm,train_slip_max_mm,"
        "train_slip_max_case,train_slip_min_mm,train_slip_min_case,train_bearing_max_mm,"
        "train_bearing_max_case,train_bearing_min_mm,train_bearing_min_case\n";
    for (int season = 0; season < 2; ++season) {
        const SeasonResults& s = r.seasons[season];
        // A season without deck end results writes no rows, while the other season's rows are
        // still written.
        if (!DeckEndsShown(p, s)) continue;
        // The train's share is part of the combination: without it, empty cells.
        const bool train = CombinationShown(r, s);
        // Always yields two cells, filled or empty, so every row keeps the header's fourteen
        // columns whether or not the combination is shown.
        auto movement = [&](const Extreme& e) {
            return train ? "," + FormatCell(e.value * 1e3) + "," +
                               CsvText(CaseName(r, season, e.trainCase))
                         : std::string(",,");
        };
        for (size_t e = 0; e < s.deckEnds.size(); ++e) {
            const DeckEndMovement& m = s.deckEnds[e];
            // Deck ends come in pairs per deck: e = 0 and 1 are deck 0's left and right ends, e =
            // 2 and 3 deck 1's; the position cell is left empty when deckEndX has no entry for the
            // end.
            t += CsvText(p.decks[e / 2].name) + (e % 2 ? ",right," : ",left,") +
                 (e < r.deckEndX.size() ? FormatCell(r.deckEndX[e]) : "") + "," +
                 kSeasonKeys[season] + "," + FormatCell(m.temperatureSlip * 1e3) + "," +
                 FormatCell(m.temperatureBearing * 1e3) + movement(m.trainSlipMax) +
                 movement(m.trainSlipMin) + movement(m.trainBearingMax) +
                 movement(m.trainBearingMin) + "\n";
        }
    }
    return t;
}

// Per bearing and season, a "combined" row when the combination's bearings are shown, then one row
// for each group whose bearings are shown.
std::string FixedBearingsCsv(const Project& p, const InteractionResults& r) {
    std::string t = "deck,support,x_m,season,action,max_kN,min_kN,max_case,min_case\n";
    for (size_t b = 0; b < r.fixedBearings.size(); ++b) {
        const FixedBearing& f = r.fixedBearings[b];
        const std::string bearing = CsvText(p.decks[size_t(f.deck)].name) + "," +
                                    CsvText(p.supports[size_t(f.support)].name) + "," +
                                    FormatCell(f.x);
        for (int season = 0; season < 2; ++season) {
            const SeasonResults& s = r.seasons[season];
            // Ends with a comma so the action key written next fills the action column directly.
            const std::string at = bearing + "," + kSeasonKeys[season] + ",";
            if (BearingsShown(r, s))
                t += at + "combined" +
                     ForceCells(s.bearingMax[b], s.bearingMin[b],
                                CaseName(r, season, s.bearingMax[b].trainCase),
                                CaseName(r, season, s.bearingMin[b].trainCase)) +
                     "\n";
            for (int g = 0; g < kActionGroups; ++g) {
                const GroupResults& gr = s.groups[g];
                if (!GroupBearingsShown(r, gr)) continue;
                const ActionGroup group = ActionGroup(g);
                t += at + GroupKey(group) +
                     ForceCells(gr.bearingMax[b], gr.bearingMin[b],
                                GroupCaseName(r, season, group, gr.bearingMax[b].trainCase),
                                GroupCaseName(r, season, group, gr.bearingMin[b].trainCase)) +
                     "\n";
            }
        }
    }
    return t;
}

// Rows run deck by deck, then season; a season without axial results is skipped for every deck.
std::string DeckAxialCsv(const Project& p, const InteractionResults& r) {
    std::string t = "deck,season,max_kN,min_kN,max_case,min_case\n";
    for (size_t d = 0; d < p.decks.size(); ++d)
        for (int season = 0; season < 2; ++season) {
            const SeasonResults& s = r.seasons[season];
            if (!DeckAxialShown(p, s)) continue;
            t += CsvText(p.decks[d].name) + "," + kSeasonKeys[season] +
                 ForceCells(s.deckAxialMax[d], s.deckAxialMin[d],
                            CaseName(r, season, s.deckAxialMax[d].trainCase),
                            CaseName(r, season, s.deckAxialMin[d].trainCase)) +
                 "\n";
        }
    return t;
}

// True exactly when FixedBearingsCsv writes at least one row, testing the same two predicates it
// does, so the bearing table never comes out with a header alone.
bool AnyBearings(const InteractionResults& r) {
    for (const SeasonResults& s : r.seasons) {
        if (BearingsShown(r, s)) return true;
        for (const GroupResults& g : s.groups)
            if (GroupBearingsShown(r, g)) return true;
    }
    return false;
}

}  // namespace

// 2 × kActionGroups envelope names, all of summer's groups before winter's, then the four fixed
// tables in the order ActionsCsv adds them.
std::vector<std::string> ActionsCsvNames() {
    std::vector<std::string> names;
    for (int season = 0; season < 2; ++season)
        for (int g = 0; g < kActionGroups; ++g)
            names.push_back(EnvelopeName(season, ActionGroup(g)));
    for (const char* name :
         {"group-reactions.csv", "deck-ends.csv", "fixed-bearings.csv", "deck-axial-force.csv"})
        names.push_back(name);
    return names;
}

std::vector<std::pair<std::string, std::string>> ActionsCsv(const Project& p,
                                                            const InteractionResults& r) {
    // Each table is added under the same condition under which its builder writes rows, keeping
    // the order of ActionsCsvNames.
    std::vector<std::pair<std::string, std::string>> tables;
    for (int season = 0; season < 2; ++season)
        for (int g = 0; g < kActionGroups; ++g)
            if (GroupShown(r, r.seasons[season].groups[g]))
                tables.emplace_back(EnvelopeName(season, ActionGroup(g)),
                                    EnvelopeCsv(p, r, season, ActionGroup(g)));
    // The same test GroupReactionsCsv applies before writing its rail-break rows.
    const bool breakForces =
        r.railBreak.ran && r.railBreak.supportForce.size() == p.supports.size();
    // With no group shown in either season the table can still hold the rail-break rows alone.
    if (AnyGroupShown(r, r.seasons[0]) || AnyGroupShown(r, r.seasons[1]) || breakForces)
        tables.emplace_back("group-reactions.csv", GroupReactionsCsv(p, r));
    if (DeckEndsShown(p, r.seasons[0]) || DeckEndsShown(p, r.seasons[1]))
        tables.emplace_back("deck-ends.csv", DeckEndsCsv(p, r));
    if (AnyBearings(r)) tables.emplace_back("fixed-bearings.csv", FixedBearingsCsv(p, r));
    if (DeckAxialShown(p, r.seasons[0]) || DeckAxialShown(p, r.seasons[1]))
        tables.emplace_back("deck-axial-force.csv", DeckAxialCsv(p, r));
    return tables;
}

}  // namespace cwr::interaction
