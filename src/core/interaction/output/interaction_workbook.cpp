/*
 * Builds the sheets of the interaction workbook from a project and its results.
 * InteractionWorkbook puts first the input sheet of each track. A run that did not converge then
 * gets a single sheet naming the failed case, and nothing more. Otherwise it adds, per track, each
 * season's envelope sheet and the sheets of the action groups that ran, built from TrackProject
 * and TrackView and renamed by OfTrack. The support forces, the rail break and the checks come
 * last. Row loops stop at the shortest vector they read, so short results give fewer rows instead
 * of reading past an end.
 */
#include "interaction/output/interaction_workbook.h"

#include <algorithm>

#include "interaction/analysis/track_view.h"
#include "interaction/output/case_text.h"
#include "interaction/output/check_advice.h"
#include "interaction/output/interaction_report.h"
#include "interaction/output/workbook_rows.h"

namespace cwr::interaction {
namespace {

using workbook::Header;
using workbook::HeaderRow;
using workbook::Title;
using Cell = WorkbookCell;

// A seat whose deck index is missing, negative or beyond the project's decks is shown as 路基.
std::string SeatDeckName(const Project& p, const InteractionResults& r, size_t i) {
    const int d = i < r.seatDeck.size() ? r.seatDeck[i] : -1;
    return d >= 0 && size_t(d) < p.decks.size() ? p.decks[size_t(d)].name : "路基";
}

// The seats an envelope covers (all of them, unless a part of the results is short).
size_t SeatCount(const InteractionResults& r, const Envelope& e) {
    return std::min(
        {r.seatX.size(), e.max.size(), e.min.size(), e.maxCase.size(), e.minCase.size()});
}

// Rail force at a seat: as rail stress (MPa), as force (kN), and its governing case.
void ForceCells(const Project& p, const InteractionResults& r, int season, double force,
                int trainCase, WorkbookRow& row) {
    // The force in N over the area in m² times 1e6 gives MPa, e.g. 154000 N on 0.0077 m² is 154000
    // / 7700 = 20 MPa, and 154000 / 1e3 is 154 kN.
    row.push_back(Cell::Number(force / (p.rail.area * 1e6)));
    row.push_back(Cell::Number(force / 1e3));
    row.push_back(Cell::Text(CaseName(r, season, trainCase)));
}

// Headers "组合最大 σ(MPa)", "组合最大 F(kN)", "组合最大控制工况" for a prefix.
void ForceHeaders(const std::string& prefix, WorkbookRow& row) {
    row.push_back(Header(prefix + " σ(MPa)"));
    row.push_back(Header(prefix + " F(kN)"));
    row.push_back(Header(prefix + "控制工况"));
}

WorkbookSheet SeasonEnvelopeSheet(const Project& p, const InteractionResults& r, int season) {
    const SeasonResults& s = r.seasons[season];
    // Two frozen rows keep the title and the column header in view.
    WorkbookSheet sheet{SeasonName(season) + "包络", {}, 2};
    sheet.rows.push_back(
        Title(SeasonName(season) + " 钢轨附加力包络(拉为正; σ 为全部钢轨之力除以其面积)"));
    WorkbookRow header = HeaderRow({"x(m)", "梁", "温度 σ(MPa)", "温度 F(kN)"});
    for (const char* prefix : {"组合最大", "组合最小", "列车最大", "列车最小"})
        ForceHeaders(prefix, header);
    sheet.rows.push_back(header);
    // Every column group must have a value at the seat, so the rows stop at the shortest of the
    // combined envelope, the train envelope and the temperature forces.
    const size_t n =
        std::min({SeatCount(r, s.combined), SeatCount(r, s.train), s.temperature.railForce.size()});
    for (size_t i = 0; i < n; ++i) {
        // The temperature state is a single state, so its two columns carry no governing case.
        const double t = s.temperature.railForce[i];
        WorkbookRow row{Cell::Number(r.seatX[i]), Cell::Text(SeatDeckName(p, r, i)),
                        Cell::Number(t / (p.rail.area * 1e6)), Cell::Number(t / 1e3)};
        // The cells go combined max, combined min, train max, train min, in the same order as the
        // header prefixes built above.
        for (const Envelope* e : {&s.combined, &s.train}) {
            ForceCells(p, r, season, e->max[i], e->maxCase[i], row);
            ForceCells(p, r, season, e->min[i], e->minCase[i], row);
        }
        sheet.rows.push_back(row);
    }
    return sheet;
}

// Only called for groups that ran in that season; unlike the season sheet it has no temperature
// columns.
WorkbookSheet GroupEnvelopeSheet(const Project& p, const InteractionResults& r, int season,
                                 int group) {
    const Envelope& e = r.seasons[season].groups[group].railForce;
    const std::string name = ActionGroupName(group);
    WorkbookSheet sheet{SeasonName(season) + name, {}, 2};
    sheet.rows.push_back(
        Title(SeasonName(season) + " " + name + "单独作用 钢轨附加力包络(拉为正)"));
    WorkbookRow header = HeaderRow({"x(m)", "梁"});
    ForceHeaders("最大", header);
    ForceHeaders("最小", header);
    sheet.rows.push_back(header);
    for (size_t i = 0; i < SeatCount(r, e); ++i) {
        WorkbookRow row{Cell::Number(r.seatX[i]), Cell::Text(SeatDeckName(p, r, i))};
        ForceCells(p, r, season, e.max[i], e.maxCase[i], row);
        ForceCells(p, r, season, e.min[i], e.minCase[i], row);
        sheet.rows.push_back(row);
    }
    return sheet;
}

// One row per support of an action: season, action, support, x, largest and
// smallest force (kN) with their cases.
void SupportRows(const Project& p, const InteractionResults& r, int season,
                 const std::string& action, const std::vector<Extreme>& max,
                 const std::vector<Extreme>& min, std::vector<WorkbookRow>& rows) {
    // A support appears only when the project, the results' positions and both extreme lists all
    // reach it.
    const size_t n = std::min({p.supports.size(), r.supportX.size(), max.size(), min.size()});
    for (size_t k = 0; k < n; ++k)
        rows.push_back(
            {Cell::Text(SeasonName(season)), Cell::Text(action), Cell::Text(p.supports[k].name),
             Cell::Number(r.supportX[k]), Cell::Number(max[k].value / 1e3),
             Cell::Text(CaseName(r, season, max[k].trainCase)), Cell::Number(min[k].value / 1e3),
             Cell::Text(CaseName(r, season, min[k].trainCase))});
}

// The temperature state's support forces as an action whose largest and smallest agree.
std::vector<Extreme> TemperatureForces(const SeasonResults& s) {
    std::vector<Extreme> forces;
    for (size_t k = 0; k < s.temperature.supportForce.size(); ++k)
        forces.push_back({s.temperature.supportForce[k], int(k), -1});
    return forces;
}

WorkbookSheet SupportSheet(const Project& p, const InteractionResults& r) {
    WorkbookSheet sheet{"墩台力", {}, 2};
    sheet.rows.push_back(Title("墩台力(作用于墩台之力, 指向右桥台(+x)为正)"));
    sheet.rows.push_back(HeaderRow(
        {"季节", "作用", "墩台", "x(m)", "最大(kN)", "最大控制工况", "最小(kN)", "最小控制工况"}));
    // Rows go season 0 then season 1. Within a season they go combined, train, temperature, then
    // each action group that ran.
    for (int season = 0; season < 2; ++season) {
        const SeasonResults& s = r.seasons[season];
        SupportRows(p, r, season, "组合", s.supportMax, s.supportMin, sheet.rows);
        SupportRows(p, r, season, "列车", s.supportTrainMax, s.supportTrainMin, sheet.rows);
        const std::vector<Extreme> t = TemperatureForces(s);
        // The same vector serves as largest and smallest, so the temperature rows show one force
        // in both columns.
        SupportRows(p, r, season, "温度", t, t, sheet.rows);
        for (int g = 0; g < kActionGroups; ++g)
            if (s.groups[g].ran)
                SupportRows(p, r, season, ActionGroupName(g), s.groups[g].supportMax,
                            s.groups[g].supportMin, sheet.rows);
    }
    return sheet;
}

WorkbookSheet RailBreakSheet(const Project& p, const InteractionResults& r) {
    // No frozen rows: the sheet is label and value pairs, not a table under a header.
    WorkbookSheet sheet{"断轨", {}, 0};
    auto& rows = sheet.rows;
    rows.push_back(Title("断轨(冬季阻力)"));
    rows.push_back({Cell::Text("轨温降(K)"), Cell::Number(p.loads.railBreakTemp)});
    // The gap is stored in metres and is shown in mm.
    rows.push_back({Cell::Text("断缝(mm)"), Cell::Number(r.breakGap.value * 1e3)});
    rows.push_back({Cell::Text("断轨位置 x(m)"), Cell::Number(r.breakX)});
    // Without a rail break analysis the sheet stops at the three input and gap rows, with no
    // support table.
    if (!r.railBreak.ran) return sheet;
    rows.push_back({});
    rows.push_back(HeaderRow({"墩台", "x(m)", "墩台力(kN)"}));
    const auto& f = r.railBreak.supportForce;
    const size_t n = std::min({p.supports.size(), r.supportX.size(), f.size()});
    for (size_t k = 0; k < n; ++k)
        rows.push_back({Cell::Text(p.supports[k].name), Cell::Number(r.supportX[k]),
                        Cell::Number(f[k] / 1e3)});
    return sheet;
}

WorkbookSheet CheckSheet(const Project& p, const InteractionResults& r) {
    WorkbookSheet sheet{"检算", {}, 1};
    sheet.rows.push_back(
        HeaderRow({"检算项目", "计算值", "限值", "单位", "利用率", "结论", "位置"}));
    for (const Check& c : r.checks) {
        Cell value = Cell::Number(c.value);
        // The beyond flag makes the xlsx writer show the value in its red format.
        value.beyond = !c.met();
        // Utilisation is value over limit, e.g. 72 against a limit of 90 gives 0.8.
        sheet.rows.push_back({Cell::Text(c.name), value, Cell::Number(c.limit), Cell::Text(c.unit),
                              Cell::Number(c.value / c.limit),
                              Cell::Text(c.met() ? "满足" : "不满足"),
                              Cell::Text(PlaceText(r, c.place))});
    }
    sheet.rows.push_back({});
    // After a blank row come the advice lines and the verdict, each as a single cell.
    for (const std::string& line : CheckAdvice(p, r)) sheet.rows.push_back({Cell::Text(line)});
    sheet.rows.push_back({Cell::Text(VerdictText(r))});
    return sheet;
}

}  // namespace

// Indices 0 to 3 name the groups in this order; any other index gives an empty name.
std::string ActionGroupName(int group) {
    static const char* const kNames[kActionGroups] = {"伸缩", "挠曲", "制动", "牵引"};
    return group >= 0 && group < kActionGroups ? kNames[group] : "";
}

namespace {

// The sheets along one track's rail: its envelopes per season and its rail break.
std::vector<WorkbookSheet> RailSheets(const Project& p, const InteractionResults& r) {
    std::vector<WorkbookSheet> sheets;
    // For each season the envelope sheet comes first, then the sheets of the groups that ran, in
    // group order.
    for (int season = 0; season < 2; ++season) {
        sheets.push_back(SeasonEnvelopeSheet(p, r, season));
        for (int g = 0; g < kActionGroups; ++g)
            if (r.seasons[season].groups[g].ran)
                sheets.push_back(GroupEnvelopeSheet(p, r, season, g));
    }
    return sheets;
}

// A sheet of the k-th of several tracks: "线k" before its name (the track's own
// name may hold what a sheet's name cannot), the track's name before its title.
WorkbookSheet OfTrack(WorkbookSheet sheet, size_t k, const std::string& track) {
    // k counts from zero, so the first track's input sheet becomes "线1 输入".
    sheet.name = "线" + std::to_string(k + 1) + " " + sheet.name;
    // Only the first cell of the first row, the title, gets the track name; an empty sheet or
    // empty first row is left as it is.
    if (!sheet.rows.empty() && !sheet.rows[0].empty())
        sheet.rows[0][0].text = track + " " + sheet.rows[0][0].text;
    return sheet;
}

}  // namespace

// On a deck of several tracks the inputs, the envelopes and the rail break
// come per track (the sheets named 线1, 线2, ...), the supports' forces and
// the checks once.
std::vector<WorkbookSheet> InteractionWorkbook(const Project& p, const InteractionResults& r) {
    // An empty trackNames still makes one pass without renaming. Two names make two passes whose
    // sheets are prefixed 线1 and 线2.
    const size_t tracks = std::max<size_t>(1, r.trackNames.size());
    const bool several = !r.trackNames.empty();
    std::vector<WorkbookSheet> sheets;
    for (size_t t = 0; t < tracks; ++t) {
        // Each track's inputs come from its own TrackProject, while the whole results are passed
        // for the support positions.
        const WorkbookSheet inputs = workbook::InputSheet(TrackProject(p, int(t)), r);
        sheets.push_back(several ? OfTrack(inputs, t, r.trackNames[t]) : inputs);
    }
    // The inputs are still written so the failed run can be traced; the non-convergence line is
    // the only other sheet.
    if (!r.converged) {
        sheets.push_back({"未收敛", {{Cell::Text(NonConvergenceText(r.failure))}}, 0});
        return sheets;
    }
    for (size_t t = 0; t < tracks; ++t) {
        const Project one = TrackProject(p, int(t));
        const InteractionResults view = TrackView(r, int(t));
        std::vector<WorkbookSheet> rail = RailSheets(one, view);
        // On several tracks each track's rail break follows its own envelopes. A single track gets
        // the rail break once, after the support sheet.
        if (several) rail.push_back(RailBreakSheet(one, view));
        for (auto& sheet : rail)
            sheets.push_back(several ? OfTrack(std::move(sheet), t, r.trackNames[t]) : sheet);
    }
    // Support forces and checks use the whole project and results, so they appear once whatever
    // the track count.
    sheets.push_back(SupportSheet(p, r));
    if (!several) sheets.push_back(RailBreakSheet(p, r));
    sheets.push_back(CheckSheet(p, r));
    return sheets;
}

}  // namespace cwr::interaction
