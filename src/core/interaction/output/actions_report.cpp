/*
 * Builds the report lines for each action alone, for the decks and for the rail break's support
 * forces, together with the predicates that decide whether each section appears. ActionGroupLines
 * calls SeasonGroupLines for each season, which writes a legend, rail stress extremes for each
 * track view and then support forces for the whole structure. DeckLines runs DeckEndLines,
 * FixedBearingLines and DeckAxialLines for each season, but only for the parts whose Shown
 * predicate holds. Those predicates check that each vector has the size the later loops index by,
 * so the writers never check sizes again. Every row is a list of (text, width) pairs passed to
 * ReportFields.
 */
#include "interaction/output/actions_report.h"

#include <algorithm>

#include "interaction/analysis/track_view.h"
#include "interaction/output/case_text.h"
#include "interaction/output/report_fields.h"

namespace cwr::interaction {
namespace {

// A rule of 78 dashes that opens each season's section, both in SeasonGroupLines and in DeckLines.
const std::string kRule(78, '-');
// A case name with the tail placement and a head far out on the embankment,
// "冬季 反向 牵引(车尾段) 车头 x=-1136.55 m", and a blank.
const int kCaseWidth = 42;

// What each group holds, as the section's legend says it.
const char* const kGroupText[kActionGroups] = {"温度", "竖向荷载(无制动, 无温度)",
                                               "有载线路制动力(无竖向荷载, 无温度)",
                                               "有载线路牵引力(无竖向荷载, 无温度)"};

// Seat with the largest (sign +1) or smallest (-1) value.
int Extremal(const std::vector<double>& v, int sign) {
    // The search starts at seat 0 and moves only on a strictly better value, so a tie keeps the
    // first seat. For v={3,-5,3}, sign +1 gives 0, and sign -1 gives 1 because -(-5)=5 beats -3.
    int best = 0;
    for (int i = 1; i < int(v.size()); ++i)
        if (sign * v[i] > sign * v[best]) best = i;
    return best;
}

std::string Kilonewtons(const Extreme& e) {
    // Extremes are held in N, so dividing by 1e3 gives kN: 125000 N prints as Cell(125).
    return Cell(e.value / 1e3);
}

void GroupStressLines(const Project& p, const InteractionResults& r, int season, ActionGroup g,
                      std::vector<std::string>& out) {
    // The group's rail-force envelope in N, one max and one min per seat; GroupShown has already
    // checked both against seatX.
    const Envelope& env = r.seasons[season].groups[int(g)].railForce;
    // The area scaled by 1e6 turns m² into mm², and N/mm² is MPa: 500000 N on 7745 mm² gives about
    // 64.6 MPa.
    const double a = p.rail.area * 1e6;  // N -> MPa
    // Sign +1 reads env.max for the largest tension; sign -1 reads env.min for the largest
    // compression.
    for (int sign : {1, -1}) {
        const auto& values = sign > 0 ? env.max : env.min;
        const auto& cases = sign > 0 ? env.maxCase : env.minCase;
        const int i = Extremal(values, sign);
        // The controlling case is read only when the case list reaches that seat. Otherwise it is
        // -1, which CaseName prints as the season's temperature state.
        const int c = size_t(i) < cases.size() ? cases[size_t(i)] : -1;
        out.push_back(ReportFields({{" " + GroupName(g), 12},
                                    {sign > 0 ? " 最大拉应力" : " 最大压应力", 16},
                                    {Cell(values[size_t(i)] / a), 14},
                                    {" x=" + FormatFixed(r.seatX[size_t(i)]), 14},
                                    {" " + GroupCaseName(r, season, g, c), 30}}));
    }
}

void GroupSupportLines(const Project& p, const InteractionResults& r, int season, ActionGroup g,
                       std::vector<std::string>& out) {
    const GroupResults& gr = r.seasons[season].groups[int(g)];
    // Without one max and one min per support, the loop below would index past the end, so the
    // whole block is left out.
    if (gr.supportMax.size() != p.supports.size() || gr.supportMin.size() != p.supports.size())
        return;
    out.push_back(" " + GroupName(g) + " 墩台力");
    out.push_back(ReportFields({{" 墩台", 10},
                                {" x(m)", 12},
                                {" 最大(kN)", 14},
                                {" 最小(kN)", 14},
                                {" 最大控制工况", kCaseWidth},
                                {" 最小控制工况", kCaseWidth}}));
    // One row per support: its max and min in kN, each with the case that governs it, named for
    // the group.
    for (size_t k = 0; k < p.supports.size(); ++k)
        out.push_back(ReportFields(
            {{" " + p.supports[k].name, 10},
             {Cell(r.supportX[k]), 12},
             {Kilonewtons(gr.supportMax[k]), 14},
             {Kilonewtons(gr.supportMin[k]), 14},
             {" " + GroupCaseName(r, season, g, gr.supportMax[k].trainCase), kCaseWidth},
             {" " + GroupCaseName(r, season, g, gr.supportMin[k].trainCase), kCaseWidth}}));
}

// Writes the legend, the stress lines for each track and then the support forces, all for one
// season's groups.
void SeasonGroupLines(const Project& p, const InteractionResults& r, int season,
                      std::vector<std::string>& out) {
    const SeasonResults& s = r.seasons[season];
    out.push_back(kRule);
    out.push_back(" " + SeasonName(season) + " 各作用单独");
    std::string legend;
    // The legend names only the groups shown on the whole results; the first entry starts with a
    // space and each later one with "; ".
    for (int g = 0; g < kActionGroups; ++g)
        if (GroupShown(r, s.groups[g]))
            legend += std::string(legend.empty() ? " " : "; ") + GroupName(ActionGroup(g)) + ": " +
                      kGroupText[g];
    out.push_back(legend);
    out.push_back(ReportFields(
        {{" 作用", 12}, {" 项目", 16}, {" 应力(MPa)", 14}, {" 位置(m)", 14}, {" 控制工况", 30}}));
    // Each track's rail on a deck of several, under its name.
    for (int t = 0; t < std::max<int>(1, int(r.trackNames.size())); ++t) {
        const bool several = !r.trackNames.empty();
        if (several) out.push_back(" 线路 " + r.trackNames[size_t(t)]);
        // On a deck of several tracks, each track's project and results view stand in for the
        // whole. GroupShown is checked again on that view, so a track whose envelope is incomplete
        // gets no stress lines.
        const Project& pt = several ? TrackProject(p, t) : p;
        const InteractionResults& rt = several ? TrackView(r, t) : r;
        for (int g = 0; g < kActionGroups; ++g)
            if (GroupShown(rt, rt.seasons[season].groups[g]))
                GroupStressLines(pt, rt, season, ActionGroup(g), out);
    }
    // Support forces belong to the structure, so they come from the whole results, once, after all
    // tracks.
    for (int g = 0; g < kActionGroups; ++g)
        if (GroupShown(r, s.groups[g])) GroupSupportLines(p, r, season, ActionGroup(g), out);
}

// Millimetres of a deck-end movement.
std::string Millimetres(double m) {
    // Movements are in metres: 0.0123 m prints as Cell(12.3).
    return Cell(m * 1e3);
}

void DeckEndLines(const Project& p, const InteractionResults& r, int season,
                  std::vector<std::string>& out) {
    const SeasonResults& s = r.seasons[season];
    // The train's share is part of the combination: without it, the temperature alone.
    const bool train = CombinationShown(r, s);
    out.push_back(train ? " 梁端位移(mm, 指向右桥台为正): 温度工况, 及列车引起的增量(两向最大)"
                        : " 梁端位移(mm, 指向右桥台为正): 温度工况");
    std::vector<std::pair<std::string, int>> head{
        {" 梁端", 12}, {" x(m)", 10}, {" 层位", 8}, {" 温度", 10}};
    if (train)
        head.insert(head.end(), {{" 列车最大", 10},
                                 {" 列车最小", 10},
                                 {" 最大控制工况", kCaseWidth},
                                 {" 最小控制工况", kCaseWidth}});
    out.push_back(ReportFields(head));
    // deckEnds holds two entries per deck, left then right. DeckEndsShown guarantees exactly
    // 2·decks entries, so e=5 is the right end of deck 2.
    for (size_t e = 0; e < s.deckEnds.size(); ++e) {
        const DeckEndMovement& m = s.deckEnds[e];
        const std::string end = " " + p.decks[e / 2].name + (e % 2 ? " 右端" : " 左端");
        // deckEndX is not checked by DeckEndsShown, so an end without a position prints "-".
        const std::string x = e < r.deckEndX.size() ? Cell(r.deckEndX[e]) : " -";
        // The slip-plane and bearing-level values are bound by reference so that one loop writes
        // both rows.
        const struct {
            const char* level;
            double temperature;
            const Extreme &max, &min;
        } levels[] = {{" 滑移面", m.temperatureSlip, m.trainSlipMax, m.trainSlipMin},
                      {" 支座", m.temperatureBearing, m.trainBearingMax, m.trainBearingMin}};
        for (const auto& l : levels) {
            // &l == levels holds only for the first level, so the end's name and x appear on the
            // slip-plane row and stay blank on the bearing row.
            std::vector<std::pair<std::string, int>> row{{&l == levels ? end : "", 12},
                                                         {&l == levels ? x : "", 10},
                                                         {l.level, 8},
                                                         {Millimetres(l.temperature), 10}};
            if (train)
                row.insert(row.end(), {{Millimetres(l.max.value), 10},
                                       {Millimetres(l.min.value), 10},
                                       {" " + CaseName(r, season, l.max.trainCase), kCaseWidth},
                                       {" " + CaseName(r, season, l.min.trainCase), kCaseWidth}});
            out.push_back(ReportFields(row));
        }
    }
}

// One line of a fixed bearing's table: the bearing's names on its first line only.
std::string BearingLine(const std::string& deck, const std::string& support, const std::string& x,
                        const std::string& action, const Extreme& max, const Extreme& min,
                        const std::string& maxCase, const std::string& minCase) {
    // Column widths match the header written in FixedBearingLines.
    return ReportFields({{deck, 10},
                         {support, 10},
                         {x, 10},
                         {action, 8},
                         {Kilonewtons(max), 12},
                         {Kilonewtons(min), 12},
                         {" " + maxCase, kCaseWidth},
                         {" " + minCase, kCaseWidth}});
}

void FixedBearingLines(const Project& p, const InteractionResults& r, int season,
                       std::vector<std::string>& out) {
    const SeasonResults& s = r.seasons[season];
    out.push_back(" 固定支座水平力(kN, 支座作用于墩台之力)");
    out.push_back(ReportFields({{" 梁", 10},
                                {" 墩台", 10},
                                {" x(m)", 10},
                                {" 作用", 8},
                                {" 最大(kN)", 12},
                                {" 最小(kN)", 12},
                                {" 最大控制工况", kCaseWidth},
                                {" 最小控制工况", kCaseWidth}}));
    // For each bearing, the first row is the combination and then one row follows for each group
    // whose bearing vectors are complete, with deck, support and x left blank. BearingsShown
    // guarantees that index b is in range for s.bearingMax and s.bearingMin.
    for (size_t b = 0; b < r.fixedBearings.size(); ++b) {
        const FixedBearing& f = r.fixedBearings[b];
        const std::string deck = " " + p.decks[size_t(f.deck)].name;
        const std::string support = " " + p.supports[size_t(f.support)].name;
        out.push_back(BearingLine(deck, support, Cell(f.x), " 组合", s.bearingMax[b],
                                  s.bearingMin[b], CaseName(r, season, s.bearingMax[b].trainCase),
                                  CaseName(r, season, s.bearingMin[b].trainCase)));
        for (int g = 0; g < kActionGroups; ++g) {
            const GroupResults& gr = s.groups[g];
            if (!GroupBearingsShown(r, gr)) continue;
            const ActionGroup group = ActionGroup(g);
            out.push_back(BearingLine("", "", "", " " + GroupName(group), gr.bearingMax[b],
                                      gr.bearingMin[b],
                                      GroupCaseName(r, season, group, gr.bearingMax[b].trainCase),
                                      GroupCaseName(r, season, group, gr.bearingMin[b].trainCase)));
        }
    }
}

// The support a deck's fixed bearing stands on, "-" for a deck without one.
std::string FixedSupportOf(const Project& p, const InteractionResults& r, size_t deck) {
    // Joins the support names of all fixed bearings on the deck: two bearings give "P1,P2", none
    // gives "-".
    std::string names;
    for (const auto& f : r.fixedBearings)
        if (size_t(f.deck) == deck)
            names += (names.empty() ? "" : ",") + p.supports[size_t(f.support)].name;
    return names.empty() ? "-" : names;
}

void DeckAxialLines(const Project& p, const InteractionResults& r, int season,
                    std::vector<std::string>& out) {
    const SeasonResults& s = r.seasons[season];
    out.push_back(" 梁轴力(kN, 固定支座处, 拉为正)");
    out.push_back(ReportFields({{" 梁", 10},
                                {" 固定支座", 20},
                                {" 最大(kN)", 12},
                                {" 最小(kN)", 12},
                                {" 最大控制工况", kCaseWidth},
                                {" 最小控制工况", kCaseWidth}}));
    // DeckAxialShown guarantees both vectors have one entry per deck, so index d also reaches
    // p.decks.
    for (size_t d = 0; d < s.deckAxialMax.size(); ++d)
        out.push_back(
            ReportFields({{" " + p.decks[d].name, 10},
                          {" " + FixedSupportOf(p, r, d), 20},
                          {Kilonewtons(s.deckAxialMax[d]), 12},
                          {Kilonewtons(s.deckAxialMin[d]), 12},
                          {" " + CaseName(r, season, s.deckAxialMax[d].trainCase), kCaseWidth},
                          {" " + CaseName(r, season, s.deckAxialMin[d].trainCase), kCaseWidth}}));
}

}  // namespace

bool GroupShown(const InteractionResults& r, const GroupResults& g) {
    // A group is shown only if it ran and both envelope vectors have exactly one entry per seat,
    // with at least one seat.
    return g.ran && g.railForce.max.size() == r.seatX.size() &&
           g.railForce.min.size() == r.seatX.size() && !r.seatX.empty();
}

bool CombinationShown(const InteractionResults& r, const SeasonResults& s) {
    // Both the combined and the train envelope need all four vectors at the seat count, and there
    // must be seats. The four support vectors must each match the support count.
    const size_t seats = r.seatX.size(), supports = r.supportX.size();
    for (const Envelope* e : {&s.combined, &s.train})
        if (seats == 0 || e->max.size() != seats || e->min.size() != seats ||
            e->maxCase.size() != seats || e->minCase.size() != seats)
            return false;
    for (const auto* v : {&s.supportMax, &s.supportMin, &s.supportTrainMax, &s.supportTrainMin})
        if (v->size() != supports) return false;
    return true;
}

bool RailBreakShown(const InteractionResults& r) {
    // Shown if the break ran, if no group mask was set (0), or if the mask includes the rail break
    // bit.
    return r.railBreak.ran || r.groups == 0 || (r.groups & kGroupRailBreak);
}

bool AnyGroupShown(const InteractionResults& r, const SeasonResults& s) {
    for (const auto& g : s.groups)
        if (GroupShown(r, g)) return true;
    return false;
}

bool DeckEndsShown(const Project& p, const SeasonResults& s) {
    // Exactly two entries per deck are needed, because DeckEndLines derives the deck from e/2.
    return !s.deckEnds.empty() && s.deckEnds.size() == 2 * p.decks.size();
}

bool BearingsShown(const InteractionResults& r, const SeasonResults& s) {
    return !r.fixedBearings.empty() && s.bearingMax.size() == r.fixedBearings.size() &&
           s.bearingMin.size() == r.fixedBearings.size();
}

bool GroupBearingsShown(const InteractionResults& r, const GroupResults& g) {
    return g.ran && !r.fixedBearings.empty() && g.bearingMax.size() == r.fixedBearings.size() &&
           g.bearingMin.size() == r.fixedBearings.size();
}

bool DeckAxialShown(const Project& p, const SeasonResults& s) {
    return !s.deckAxialMax.empty() && s.deckAxialMax.size() == p.decks.size() &&
           s.deckAxialMin.size() == p.decks.size();
}

void ActionGroupLines(const Project& p, const InteractionResults& r,
                      std::vector<std::string>& out) {
    // Season 0 is summer and season 1 is winter; a season with no complete group writes nothing.
    for (int season = 0; season < 2; ++season)
        if (AnyGroupShown(r, r.seasons[season])) SeasonGroupLines(p, r, season, out);
}

void DeckLines(const Project& p, const InteractionResults& r, std::vector<std::string>& out) {
    for (int season = 0; season < 2; ++season) {
        const SeasonResults& s = r.seasons[season];
        const bool ends = DeckEndsShown(p, s), bearings = BearingsShown(r, s),
                   axial = DeckAxialShown(p, s);
        // A season with none of the three parts gets no rule or heading.
        if (!ends && !bearings && !axial) continue;
        out.push_back(kRule);
        out.push_back(" " + SeasonName(season) + " 梁端位移与支座力");
        if (ends) DeckEndLines(p, r, season, out);
        if (bearings) FixedBearingLines(p, r, season, out);
        if (axial) DeckAxialLines(p, r, season, out);
    }
}

void RailBreakSupportLines(const Project& p, const InteractionResults& r,
                           std::vector<std::string>& out) {
    const RailBreakResults& b = r.railBreak;
    // Requires a run and one force per support. Forces are in N and are printed divided by 1e3, in
    // kN.
    if (!b.ran || b.supportForce.size() != p.supports.size()) return;
    out.push_back(" 断轨墩台力");
    out.push_back(ReportFields({{" 墩台", 10}, {" x(m)", 12}, {" 断轨(kN)", 14}}));
    for (size_t k = 0; k < p.supports.size(); ++k)
        out.push_back(ReportFields({{" " + p.supports[k].name, 10},
                                    {Cell(r.supportX[k]), 12},
                                    {Cell(b.supportForce[k] / 1e3), 14}}));
}

}  // namespace cwr::interaction
