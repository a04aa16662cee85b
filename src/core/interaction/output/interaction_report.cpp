/*
 * Turns a project and its interaction results into three outputs: report lines, CSV tables and one
 * JSON text. The report starts with EchoInputs' echo of the input. It then gives either the
 * failure line or the season blocks, action groups, decks, rail break, checks and verdict. CSV and
 * JSON are built per track by OneTrackCsv and ResultsJson from TrackProject and TrackView, then
 * merged. Per-seat CSV rows are stacked under a track column, and the JSON moves each track's own
 * keys under "tracks". Forces in N are divided by 1e3 for kN, rail forces by area×1e6 for MPa, and
 * lengths in m multiplied by 1e3 for mm.
 */
#include "interaction/output/interaction_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numeric>

#include "interaction/analysis/track_view.h"
#include "interaction/io/field_table.h"
#include "interaction/laws/textbook_laws.h"
#include "interaction/model/model.h"
#include "interaction/model/train_models.h"
#include "interaction/model/units.h"
#include "interaction/output/actions_csv.h"
#include "interaction/output/actions_json.h"
#include "interaction/output/actions_report.h"
#include "interaction/output/case_text.h"
#include "interaction/output/check_advice.h"
#include "interaction/output/csv_text.h"
#include "report/display_width.h"
#include "report/number_format.h"
#include "report/report_writer.h"

namespace cwr::interaction {
namespace {

// Section divider of 78 dashes, shared by the echo, every season block and the report's closing
// parts.
const std::string kRule(78, '-');

// Every number of the report goes through this one formatter, so that columns print alike.
std::string Fixed(double v) {
    return FormatFixed(v);
}

// Each field is a (text, width) pair. Header rows and data rows pass the same widths so that their
// columns align.
std::string Fields(const std::vector<std::pair<std::string, int>>& fields) {
    std::string line;
    // Columns by display width, so that they line up after Chinese names.
    for (const auto& [text, width] : fields) line += PadToDisplayWidth(text, width);
    return line;
}

// Picks one of four forms. An empty law gives "无". An r(δ) law gives its elastic limit slip[0]. A
// single point with no table gives the bilinear form with plastic force and u0. Anything else
// lists every (slip, force) point. All values are converted to file units through their rule.
std::string LawText(const ResistanceLaw& law) {
    if (law.slip.empty()) return "无";
    if (IsRDeltaLaw(law))
        return "r(δ) 非线性阻力, 弹性至 " + Fixed(rule::kRDeltaU0.ToFile(law.slip[0])) + " mm";
    // A one-point law that came from a table still prints as a polyline, because the table flag is
    // tested here.
    if (law.slip.size() == 1 && !law.table)
        return "双线性 " + Fixed(rule::kPlastic.ToFile(law.force[0])) +
               " kN/m, u0=" + Fixed(rule::kU0.ToFile(law.slip[0])) + " mm";
    std::string t = "折线";
    // Reads force[i] for every slip point, so force needs at least as many entries as slip.
    for (size_t i = 0; i < law.slip.size(); ++i)
        t += " (" + Fixed(rule::kTablePointSlip.ToFile(law.slip[i])) + "," +
             Fixed(rule::kTablePointResistance.ToFile(law.force[i])) + ")";
    return t + " mm,kN/m";
}

// A support's or a back wall's force–displacement law.
std::string ForceLawText(const ResistanceLaw& law, bool memory) {
    // Points print in mm and kN file units. The memory flag chooses 弹塑性 (elastoplastic) or 弹性
    // (elastic) as the suffix.
    std::string t = "折线(mm,kN)";
    for (size_t i = 0; i < law.slip.size(); ++i)
        t += " (" + Fixed(rule::kLawPointDisplacement.ToFile(law.slip[i])) + "," +
             Fixed(rule::kLawPointForce.ToFile(law.force[i])) + ")";
    return t + (memory ? " 弹塑性" : " 弹性");
}

// Each back wall: the abutment and deck end it stands between, its numbers
// by the field table, whether it is tied, its law.
void EndSpringLines(const Project& p, std::vector<std::string>& out) {
    for (const EndSpring& e : p.endSprings) {
        // A right-hand wall belongs to the last deck and its last support line, a left-hand one to
        // the first deck and its first support. This needs at least one deck with at least one
        // support.
        const Deck& d = e.right ? p.decks.back() : p.decks.front();
        const Support& s = p.supports[size_t(e.right ? d.support.back() : d.support.front())];
        std::string line = std::string(" 桥台背墙: ") + (e.right ? "右 " : "左 ") + s.name +
                           " 与梁 " + d.name + ";";
        // Each field-table row adds its label, its value in file units and its unit, ended by a
        // semicolon.
        for (const auto& row : EndSpringFields())
            line += " " + std::string(row.rule.label) + " " + Fixed(row.InFileUnits(e)) + " " +
                    row.rule.unit + ";";
        // The tension flag chooses 拉压 (tension and compression) or 仅受压 (compression only) before
        // the law.
        out.push_back(line + (e.tension ? " 拉压; " : " 仅受压; ") +
                      ForceLawText(e.law, e.lawMemory));
    }
}

// The track's laws and the seasons each serves: the laws of the whole year,
// or summer's and, where the track has them, winter's own (which the rail
// break uses too).
void TrackLawLines(const TrackLaws& t, std::vector<std::string>& out) {
    // Formats one location's unloaded and loaded laws side by side.
    auto pair = [](const ResistanceLaw& unloaded, const ResistanceLaw& loaded) {
        return "无载 " + LawText(unloaded) + "; 有载 " + LawText(loaded);
    };
    // Without winter laws a single header covers both seasons and the rail break, and the function
    // stops after the summer lines.
    const bool winter = HasWinterLaws(t);
    out.push_back(winter ? " 线路纵向阻力(每线, 夏季; 冬季及断轨见下):"
                         : " 线路纵向阻力(每线, 夏冬两季及断轨):");
    out.push_back("   桥上 " + pair(t.bridgeUnloaded, t.bridgeLoaded));
    out.push_back("   路基 " + pair(t.embankmentUnloaded, t.embankmentLoaded));
    if (!winter) return;
    // The bridge and embankment are tested separately. Winter laws are printed only where the
    // track gives its own; elsewhere the line reads 同夏季 (same as summer).
    const TrackLaws w = SeasonLaws(t, true);
    const bool ownBridge = !t.winterBridgeUnloaded.slip.empty();
    const bool ownGround = !t.winterEmbankmentUnloaded.slip.empty();
    out.push_back("   冬季桥上 " + (ownBridge ? pair(w.bridgeUnloaded, w.bridgeLoaded) : "同夏季"));
    out.push_back("   冬季路基 " +
                  (ownGround ? pair(w.embankmentUnloaded, w.embankmentLoaded) : "同夏季"));
}

// Which model ran: decks in the vertical plane or axial, the rail a beam on its
// seat springs or a bar.
std::string ModelText(const Project& p) {
    const AnalysisSettings& s = p.settings;
    std::string t = std::string(" 模型: 梁 ") + (s.verticalPlane ? "竖平面" : "轴向") + ", 钢轨 ";
    // The rail counts as a beam only when the vertical plane and the rail beam settings are both
    // on. A rail beam setting in an axial model still prints as a bar.
    if (!(s.verticalPlane && s.railBeam)) return t + "杆";
    // Inertia and the seat springs are read by field name through the field tables, so they print
    // in the file's units.
    return t + "梁 (er=" + Fixed(p.rail.eRail) +
           " m, I=" + Fixed(InFileUnits(RailFields(), "I_cm4", p.rail)) +
           " cm4);  轨下竖向刚度(kN/mm/m): 压 " +
           Fixed(InFileUnits(SeatSpringFields(), "compression_kN_per_mm_per_m", p.track.seats)) +
           " 拉 " +
           Fixed(InFileUnits(SeatSpringFields(), "uplift_kN_per_mm_per_m", p.track.seats)) +
           " 扣压力(kN/m) " +
           Fixed(InFileUnits(SeatSpringFields(), "clamp_kN_per_m", p.track.seats));
}

// A deck no fixed bearing holds (none, or only on piers a millionth as stiff
// as the track's elastic resistance along the deck) and no bearing friction
// either: the model solves it, held by the rail alone, which the engineer
// should know rather than find out from the displacements.
bool HeldByTrackAlone(const Project& p, const Deck& d) {
    // Any bearing friction gives the deck a hold of its own.
    if (d.movableFriction > 0) return false;
    // A deck with a back wall at its end is held by that wall. The deck is matched by address
    // against the first or last deck.
    for (const EndSpring& e : p.endSprings)
        if (&d == &(e.right ? p.decks.back() : p.decks.front())) return false;
    const ResistanceLaw& law = p.track.bridgeUnloaded;
    // Track stiffness along the deck is the law's initial slope times the deck length. For
    // example, 12000 over 0.002 is 6e6, and times 32 m that is 1.92e8. The threshold is then 192,
    // so a pier of 100 is negligible and one of 500 holds the deck. With no law the track term is
    // 0, and any positive pier stiffness holds.
    const double track = law.slip.empty() ? 0.0 : law.force[0] / law.slip[0] * DeckLength(d);
    // Bounded by both vectors, so a fixed flag without a support index is ignored.
    for (size_t b = 0; b < d.fixed.size() && b < d.support.size(); ++b) {
        if (!d.fixed[b]) continue;
        const double k = p.supports[size_t(d.support[b])].stiffness;  // 0: rigid
        // A rigid pier, or any pier above the threshold, under a fixed bearing is enough to hold
        // the deck.
        if (k == 0 || k > 1e-6 * track) return false;
    }
    return true;
}

// Braking or traction as applied (classified, times α) or as the file gives it.
std::string ActionText(const Loads& l, const TrainModel& t, bool braking, bool classified) {
    // The classified branch takes ClassifiedAction's per-metre force and cap in N and converts
    // them to kN. The other branch reads the raw file fields by name from the load field table.
    const LongitudinalAction a = ClassifiedAction(l, t, braking);
    const char* perMetre = braking ? "braking_kN_per_m" : "traction_kN_per_m";
    const char* cap = braking ? "braking_max_kN" : "traction_max_kN";
    if (classified)
        return Fixed(Kilonewtons(a.perMetre)) + " kN/m (≤" + Fixed(Kilonewtons(a.cap)) + " kN)";
    return Fixed(InFileUnits(LoadFields(), perMetre, l)) + " kN/m (≤" +
           Fixed(InFileUnits(LoadFields(), cap, l)) + " kN)";
}

// Shared by the full report and InteractionInputLines. It writes, in order: heading, units and
// title; each track's rail; the deck table and its warnings; friction, supports and back walls;
// gap and embankments; each track's devices and laws; temperatures, trains, limits and settings.
void EchoInputs(const Project& p, std::vector<std::string>& out) {
    out.push_back(" 桥上无缝线路纵向相互作用分析");
    out.push_back(
        " 单位: 长度 m, 力 kN, 应力 MPa, 位移 mm, 温度 K; x 自第一支座线起, 拉为正;"
        " 墩台力为作用于墩台之力, 指向右桥台(+x)为正");
    if (!p.title.empty()) out.push_back(" 项目: " + p.title);
    out.push_back(kRule);
    // Each track's rail and model on a deck of several, under its name.
    const int tracks = TrackCount(p);
    for (int t = 0; t < tracks; ++t) {
        // The per-track project gives each track its rail and model. The track heading appears
        // only when there are several tracks.
        const Project pt = TrackProject(p, t);
        if (tracks > 1) out.push_back(" 线路 " + pt.trackName);
        out.push_back(Fields(
            {{" 钢轨", 10}, {" 面积(cm2)", 14}, {" 弹性模量(MPa)", 18}, {" 线膨胀系数(1/K)", 18}}));
        out.push_back(Fields({{"", 10},
                              {" " + Fixed(InFileUnits(RailFields(), "area_cm2", pt.rail)), 14},
                              {" " + Fixed(InFileUnits(RailFields(), "E_MPa", pt.rail)), 18},
                              {" " + FormatPlain(pt.rail.alpha), 18}}));
        out.push_back(ModelText(pt));
    }
    out.push_back(Fields({{" 梁", 10},
                          {" 跨度", 20},
                          {" 悬出", 14},
                          {" E(MPa)", 14},
                          {" A(m2)", 10},
                          {" I(m4)", 10},
                          {" eb", 8},
                          {" es", 8},
                          {" 支座", 12}}));
    for (const auto& d : p.decks) {
        std::string spans, bearings;
        // Each span's FormatPlain text loses its first character and the spans are joined with
        // "+".
        for (size_t i = 0; i < d.spans.size(); ++i)
            spans += (i ? "+" : "") + FormatPlain(d.spans[i]).substr(1);
        // One character per bearing line, e.g. fixed then movable gives "固活".
        for (bool f : d.fixed) bearings += f ? "固" : "活";
        out.push_back(Fields({{" " + d.name, 10},
                              {" " + spans, 20},
                              {" " + Fixed(d.overhangLeft) + "/" + Fixed(d.overhangRight), 14},
                              {" " + Fixed(InFileUnits(DeckFields(), "E_MPa", d)), 14},
                              {" " + Fixed(d.area), 10},
                              {" " + Fixed(d.inertia), 10},
                              {" " + Fixed(d.eBearing), 8},
                              {" " + Fixed(d.eSlip), 8},
                              {" " + bearings, 12}}));
    }
    // Warnings come after the whole deck table, one per deck that HeldByTrackAlone finds unheld.
    for (const auto& d : p.decks)
        if (HeldByTrackAlone(p, d))
            out.push_back(" 注意: 梁 " + d.name +
                          " 无固定支座(或其桥墩水平刚度可忽略)且活动支座无摩阻，纵向仅由轨道约束");
    std::string friction = " 活动支座摩阻力(kN):";
    for (const auto& d : p.decks)
        if (d.movableFriction > 0)
            friction += " " + d.name + "=" + Fixed(rule::kFrictionForce.ToFile(d.movableFriction));
    // The line is written only if some deck appended a friction, which is tested by the label's
    // closing colon still being last.
    if (friction.back() != ':') out.push_back(friction);
    std::string sup = " 墩台刚度(kN/mm):";
    // A support with a law shows the law. Otherwise a positive stiffness shows its value, and zero
    // or less shows 刚性 (rigid).
    for (const auto& s : p.supports)
        sup += " " + s.name + "=" +
               (!s.law.slip.empty() ? ForceLawText(s.law, s.lawMemory)
                : s.stiffness > 0   ? Fixed(rule::kSupportStiffness.ToFile(s.stiffness))
                                    : "刚性");
    out.push_back(sup);
    EndSpringLines(p, out);
    out.push_back(" 梁缝(m): " + Fixed(p.jointGap) + "    路基长度(m): " + Fixed(p.embankmentLeft) +
                  " / " + Fixed(p.embankmentRight));
    for (int t = 0; t < tracks; ++t) {
        const Project pt = TrackProject(p, t);
        if (tracks > 1) out.push_back(" 线路 " + pt.trackName + ":");
        std::string devices = " 钢轨伸缩调节器 x(m):";
        if (pt.expansionDevices.empty()) devices += " 无";
        for (double x : pt.expansionDevices) devices += " " + Fixed(x);
        out.push_back(devices);
        TrackLawLines(pt.track, out);
    }
    const Loads& l = p.loads;
    out.push_back(" 梁温差: 夏 " + Fixed(l.deckTempSummer) + " 冬 " + Fixed(l.deckTempWinter) +
                  "    轨温差: 夏 " + Fixed(l.railTempSummer) + " 冬 " + Fixed(l.railTempWinter));
    // The names run parallel to the trains, so names[k] labels trains[k].
    const std::vector<std::string> names = TrainNames(l.trains);
    for (size_t k = 0; k < l.trains.size(); ++k) {
        const TrainModel& t = l.trains[k];
        out.push_back(" 列车: " + names[k] + ", 长 " + Fixed(t.length) + " m, 分类系数 α " +
                      Fixed(t.alpha) + ";  制动 " + ActionText(l, t, true, true) + ";  牵引 " +
                      ActionText(l, t, false, true));
    }
    // The file's values hold for every train; only α differs.
    const TrainModel first = l.trains.empty() ? TrainModel{} : l.trains.front();
    out.push_back(" 标准值(×α 即上): 制动 " + ActionText(l, first, true, false) + ";  牵引 " +
                  ActionText(l, first, false, false));
    out.push_back(" 限值: " + p.limits.name +
                  (p.limits.source.empty() ? "" : " (" + p.limits.source + ")"));
    // Step counts print through FormatPlain minus its first character, like the span lengths.
    out.push_back(" 轨枕间距(m): " + Fixed(p.settings.seatSpacing) +
                  "    车头步长(m): " + Fixed(p.settings.positionStep) +
                  "    温度增量步: " + FormatPlain(p.settings.temperatureIncrements).substr(1));
}

// Seat with the largest (sign +1) or smallest (-1) value.
int Extremal(const std::vector<double>& v, int sign) {
    // Starts at index 0, so an empty vector also yields 0, and ties keep the earliest seat. For
    // example, with {3,-5,2} and sign -1 the products are -3, 5, -2, so index 1 is returned.
    int best = 0;
    for (int i = 1; i < int(v.size()); ++i)
        if (sign * v[i] > sign * v[best]) best = i;
    return best;
}

std::string AtX(double x) {
    return "x=" + Fixed(x);
}

// The rail stresses of one track in a season: the temperature state's
// extremes, the train's and the combination's.
void StressLines(const Project& p, const InteractionResults& r, int season,
                 std::vector<std::string>& out) {
    // Stress is force divided by area×1e6. For example, 1e6 N on an area of 0.0077 gives 1e6/7700
    // ≈ 129.9 MPa.
    const SeasonResults& s = r.seasons[season];
    const double a = p.rail.area * 1e6;  // N -> MPa
    const auto& t = s.temperature.railForce;
    // The temperature state gives one tension line and one compression line. CaseName with -1
    // names the temperature case.
    for (int sign : {1, -1}) {
        const int i = Extremal(t, sign);
        out.push_back(Fields({{" 温度", 12},
                              {sign > 0 ? " 最大拉应力" : " 最大压应力", 16},
                              {" " + Fixed(t[i] / a), 14},
                              {" " + AtX(r.seatX[i]), 14},
                              {" " + CaseName(r, season, -1), 30}}));
    }
    // A run without the combination (analysis.groups) has the temperature state alone.
    const bool combined = CombinationShown(r, s);
    // Train envelope first, then the combination. Both depend on the same flag, hence the break
    // rather than a skip.
    const std::pair<const char*, const Envelope*> envs[] = {{" 列车", &s.train},
                                                            {" 组合", &s.combined}};
    for (const auto& [label, env] : envs) {
        if (!combined) break;
        // The tension extreme comes from the max envelope and the compression extreme from the min
        // envelope, each with its own governing case.
        const int i = Extremal(env->max, 1), k = Extremal(env->min, -1);
        out.push_back(Fields({{label, 12},
                              {" 最大拉应力", 16},
                              {" " + Fixed(env->max[i] / a), 14},
                              {" " + AtX(r.seatX[i]), 14},
                              {" " + CaseName(r, season, env->maxCase[i]), 30}}));
        out.push_back(Fields({{label, 12},
                              {" 最大压应力", 16},
                              {" " + Fixed(env->min[k] / a), 14},
                              {" " + AtX(r.seatX[k]), 14},
                              {" " + CaseName(r, season, env->minCase[k]), 30}}));
    }
}

// Season 0 is summer and 1 is winter. Each block has a header, stress lines per track, and a table
// of support forces.
void SeasonBlock(const Project& p, const InteractionResults& r, int season,
                 std::vector<std::string>& out) {
    const SeasonResults& s = r.seasons[season];
    out.push_back(kRule);
    out.push_back(std::string(season == 0 ? " 夏季" : " 冬季") + "  梁温差 " + Fixed(s.deckTemp) +
                  "  轨温差 " + Fixed(s.railTemp));
    out.push_back(Fields(
        {{" 工况", 12}, {" 项目", 16}, {" 应力(MPa)", 14}, {" 位置(m)", 14}, {" 控制工况", 30}}));
    // With no track names the whole results form one track. Otherwise each track gets its own
    // stress lines from its view and per-track project.
    if (r.trackNames.empty()) StressLines(p, r, season, out);
    for (size_t t = 0; t < r.trackNames.size(); ++t) {
        out.push_back(" 线路 " + r.trackNames[t]);
        StressLines(TrackProject(p, int(t)), TrackView(r, int(t)), season, out);
    }
    // The supports carry the whole structure's forces, every track's.
    const bool combined = CombinationShown(r, s);
    std::vector<std::pair<std::string, int>> head{{" 墩台", 10}, {" x(m)", 12}, {" 温度(kN)", 14}};
    // The four envelope columns are added to both the header and every row only with the
    // combination, so the columns stay matched.
    if (combined)
        for (const char* h : {" 列车最大", " 列车最小", " 组合最大", " 组合最小"})
            head.push_back({h, 14});
    out.push_back(Fields(head));
    for (size_t k = 0; k < p.supports.size(); ++k) {
        std::vector<std::pair<std::string, int>> row{
            {" " + p.supports[k].name, 10},
            {" " + Fixed(r.supportX[k]), 12},
            {" " + Fixed(s.temperature.supportForce[k] / 1e3), 14}};
        if (combined)
            for (const Extreme* e :
                 {&s.supportTrainMax[k], &s.supportTrainMin[k], &s.supportMax[k], &s.supportMin[k]})
                row.push_back({" " + Fixed(e->value / 1e3), 14});
        out.push_back(Fields(row));
    }
}

}  // namespace

// Only the input echo, usable without any results.
std::vector<std::string> InteractionInputLines(const Project& p) {
    std::vector<std::string> out;
    EchoInputs(p, out);
    return out;
}

// True on an empty check list, since all_of holds vacuously. VerdictText handles that case first.
bool AllChecksMet(const InteractionResults& r) {
    return std::all_of(r.checks.begin(), r.checks.end(), [](const Check& c) { return c.met(); });
}

std::string VerdictText(const InteractionResults& r) {
    // An empty list must be tested before AllChecksMet, which would otherwise report it as all
    // met.
    if (r.checks.empty()) return "结论: 本次计算未含检算项";
    return AllChecksMet(r) ? "结论: 全部满足" : "结论: 有检算项不满足";
}

std::string NonConvergenceText(const CaseFailure& f) {
    // A model failure has no step, so it prints only the interruption. A solve with the error flag
    // also prints as an interruption, but with its step.
    if (f.kind == CaseFailure::Kind::kModel)
        return " " + FailureCaseName(f) + "：计算中断(内存不足)；本项目不给出结果";
    const std::string step =
        "：第" + std::to_string(f.step) + "步(" + (f.step == 1 ? "温度" : "列车") + ")";
    if (f.error) return " " + FailureCaseName(f) + step + "计算中断(内存不足)；本项目不给出结果";
    // The residual in significant digits: a solve can fail at any magnitude.
    char residual[32];
    // %.4g keeps four significant digits at any scale, e.g. 12345.678 prints as 1.235e+04 and 0.5
    // as 0.5.
    std::snprintf(residual, sizeof residual, "%.4g", f.residual);
    // The reached factor is printed as a percentage, e.g. 0.375 becomes 37.5%.
    return " " + FailureCaseName(f) + step + "不收敛，已完成 " + Fixed(100 * f.factorReached) +
           "% 荷载，残余力 " + residual + " N；本项目不给出结果";
}

// Echo, then the failure line alone if the run did not converge. Otherwise it gives run counts,
// both seasons, action groups and decks, then the rail break where shown, the check table, advice
// and verdict.
std::vector<std::string> InteractionReport(const Project& p, const InteractionResults& r) {
    std::vector<std::string> out;
    EchoInputs(p, out);
    out.push_back(kRule);
    if (!r.converged) {
        out.push_back(NonConvergenceText(r.failure));
        return out;
    }
    out.push_back(" 轨枕节点 " + FormatPlain(double(r.seatX.size())).substr(1) + "  " +
                  TrainCaseCountText(r) + "  求解次数 " + FormatPlain(double(r.solves)).substr(1) +
                  "  最大不平衡力(N) " + Fixed(r.balanceError));
    // Always two seasons, so results must hold seasons[0] and seasons[1].
    for (int season = 0; season < 2; ++season) SeasonBlock(p, r, season, out);
    ActionGroupLines(p, r, out);
    DeckLines(p, r, out);
    if (RailBreakShown(r)) {
        out.push_back(kRule);
        // Each track breaks in turn on a deck of several.
        for (int t = 0; t < std::max<int>(1, int(r.trackNames.size())); ++t) {
            const bool several = !r.trackNames.empty();
            const InteractionResults& rt = several ? TrackView(r, t) : r;
            out.push_back(" 断轨" + (several ? " " + r.trackNames[size_t(t)] : "") +
                          "(冬季阻力, 轨温降 " + Fixed(p.loads.railBreakTemp) + " K): 断缝 " +
                          Fixed(rt.breakGap.value * 1e3) + " mm, 位置 " + AtX(rt.breakX));
            RailBreakSupportLines(p, rt, out);
        }
    }
    out.push_back(kRule);
    out.push_back(Fields({{" 检算项目", 30},
                          {" 计算值", 12},
                          {" 限值", 12},
                          {" 利用率", 10},
                          {" 结论", 10},
                          {" 位置", 40}}));
    // Utilisation is value over limit, e.g. 120 against 150 gives 0.8.
    for (const auto& c : r.checks)
        out.push_back(Fields({{" " + c.name, 30},
                              {" " + Fixed(c.value), 12},
                              {" " + Fixed(c.limit), 12},
                              {" " + Fixed(c.value / c.limit), 10},
                              {c.met() ? " 满足" : " 不满足", 10},
                              {" " + PlaceText(r, c.place), 40}}));
    // Advice lines go between the check table and the verdict.
    for (const auto& line : CheckAdvice(p, r)) out.push_back(line);
    out.push_back(" " + VerdictText(r));
    return out;
}

std::vector<std::string> InteractionCsvNames() {
    // The first three names label OneTrackCsv's first three tables by index, so their order must
    // match. The action tables' names follow.
    std::vector<std::string> names{"rail-stress.csv", "rail-displacement.csv", "reactions.csv"};
    for (const auto& name : ActionsCsvNames()) names.push_back(name);
    return names;
}

std::vector<std::string> UnwrittenCsvNames(
    const std::vector<std::pair<std::string, std::string>>& written) {
    // Keeps the list order and returns each name that no written pair carries. For example, if
    // only rail-stress.csv was written, every other name is returned.
    std::vector<std::string> names;
    for (const std::string& name : InteractionCsvNames())
        if (std::none_of(written.begin(), written.end(),
                         [&](const auto& table) { return table.first == name; }))
            names.push_back(name);
    return names;
}

namespace {

std::vector<std::pair<std::string, std::string>> OneTrackCsv(const Project& p,
                                                             const InteractionResults& r) {
    // Same stress conversion as the report: rail force over area×1e6.
    const double a = p.rail.area * 1e6;
    std::string stress =
        "x_m,deck,summer_temperature_MPa,summer_train_max_MPa,summer_train_min_MPa,"
        "summer_combined_max_MPa,summer_combined_min_MPa,winter_temperature_MPa,"
        "winter_train_max_MPa,winter_train_min_MPa,winter_combined_max_MPa,"
        "winter_combined_min_MPa,compression_limit_MPa,tension_limit_MPa\n";
    std::string disp = "x_m,summer_rail_mm,summer_slip_mm,winter_rail_mm,winter_slip_mm\n";
    for (size_t i = 0; i < r.seatX.size(); ++i) {
        // The deck column is 1-based: seatDeck 0 is written as 1.
        stress += FormatCell(r.seatX[i]) + "," + std::to_string(r.seatDeck[i] + 1);
        for (const auto& s : r.seasons) {
            // Each season adds five cells, temperature first, matching the header's per-season
            // groups.
            stress += "," + FormatCell(s.temperature.railForce[i] / a);
            // Without the combination its cells stay empty.
            if (!CombinationShown(r, s)) {
                // Four empty cells keep the column count when the envelopes are absent.
                stress += ",,,,";
                continue;
            }
            for (double v : {s.train.max[i], s.train.min[i], s.combined.max[i], s.combined.min[i]})
                stress += "," + FormatCell(v / a);
        }
        // The compression limit is written negative, to match the tension-positive sign of the
        // stresses.
        stress += "," + FormatCell(-p.limits.compression / 1e6) + "," +
                  FormatCell(p.limits.tension / 1e6) + "\n";
        disp += FormatCell(r.seatX[i]);
        for (const auto& s : r.seasons)
            disp += "," + FormatCell(s.temperature.railDisp[i] * 1e3) + "," +
                    FormatCell(s.temperature.slip[i] * 1e3);
        disp += "\n";
    }
    std::string reactions =
        "support,x_m,season,temperature_kN,train_max_kN,train_min_kN,combined_max_kN,"
        "combined_min_kN\n";
    // Two rows per support, summer then winter, with the name escaped by CsvText.
    for (size_t k = 0; k < p.supports.size(); ++k)
        for (int season = 0; season < 2; ++season) {
            const auto& s = r.seasons[season];
            reactions += CsvText(p.supports[k].name) + "," + FormatCell(r.supportX[k]) + "," +
                         (season == 0 ? "summer" : "winter");
            reactions += "," + FormatCell(s.temperature.supportForce[k] / 1e3);
            if (!CombinationShown(r, s)) {
                reactions += ",,,,\n";
                continue;
            }
            for (double v : {s.supportTrainMax[k].value, s.supportTrainMin[k].value,
                             s.supportMax[k].value, s.supportMin[k].value})
                reactions += "," + FormatCell(v / 1e3);
            reactions += "\n";
        }
    const std::vector<std::string> names = InteractionCsvNames();
    std::vector<std::pair<std::string, std::string>> tables{
        {names[0], stress}, {names[1], disp}, {names[2], reactions}};
    for (auto& table : ActionsCsv(p, r)) tables.push_back(std::move(table));
    return tables;
}

// Whether a table holds a row per rail seat (its track's), not the structure's.
bool PerSeat(const std::string& name) {
    // A prefix test: "rail-stress.csv" counts as per seat, while "reactions.csv" does not.
    return name.rfind("rail-", 0) == 0;
}

}  // namespace

// On a deck of several tracks the tables along the rail gain a first column,
// the track, and hold each track's seats in turn; the structure's tables are
// the whole structure's once.
std::vector<std::pair<std::string, std::string>> InteractionCsv(const Project& p,
                                                                const InteractionResults& r) {
    // A single track's tables go out unchanged, without a track column.
    if (r.trackNames.empty()) return OneTrackCsv(p, r);
    // Track 0's tables are kept whole for the structure's tables. Its per-seat tables are cut back
    // to their header line, prefixed with "track,".
    auto tables = OneTrackCsv(TrackProject(p, 0), TrackView(r, 0));
    for (auto& [name, text] : tables)
        if (PerSeat(name)) text = "track," + text.substr(0, text.find('\n') + 1);
    for (size_t t = 0; t < r.trackNames.size(); ++t) {
        // Each track's view yields its tables in the same order, so view[i] matches tables[i].
        const auto view = OneTrackCsv(TrackProject(p, int(t)), TrackView(r, int(t)));
        const std::string track = CsvText(r.trackNames[t]) + ",";
        for (size_t i = 0; i < tables.size(); ++i) {
            if (!PerSeat(tables[i].first)) continue;
            const std::string& text = view[i].second;
            // Copies each row after the header, newline included, prefixed by the escaped track
            // name. Every row OneTrackCsv writes ends in a newline.
            for (size_t at = text.find('\n') + 1; at < text.size();) {
                const size_t end = text.find('\n', at) + 1;
                tables[i].second += track + text.substr(at, end - at);
                at = end;
            }
        }
    }
    return tables;
}

namespace {

using Json = nlohmann::ordered_json;

// Every result of a run of one track (or of one track's view of a run).
Json ResultsJson(const Project& p, const InteractionResults& r) {
    // A failed run stops after the failure fields. The remaining keys appear only for a converged
    // run.
    Json j;
    j["format"] = "cwr-bridge-interaction-results";
    j["version"] = 1;
    j["units"] = {{"length", "m"}, {"force", "kN"}, {"stress", "MPa"}, {"displacement", "mm"}};
    // One sign convention for every result of the file.
    j["signs"] = {{"x", "from the first bearing line, + towards the right abutment"},
                  {"rail_force", "tension +"},
                  {"displacement", "+ towards +x"},
                  {"support_force", "the force on the support, + towards +x"}};
    j["converged"] = r.converged;
    if (!r.converged) {
        j["failure"] = {{"case", FailureCaseName(r.failure)},
                        {"step", r.failure.step},
                        {"load_factor_reached", r.failure.factorReached},
                        {"residual_N", r.failure.residual}};
        return j;
    }
    const double a = p.rail.area * 1e6;
    // Divides each value by f, so f=1e-3 turns metres into millimetres, e.g. 0.0042 becomes 4.2.
    auto scaled = [](const std::vector<double>& v, double f) {
        std::vector<double> out(v.size());
        std::transform(v.begin(), v.end(), out.begin(), [f](double x) { return x / f; });
        return out;
    };
    auto caseJson = [&](int season, int c) { return CaseName(r, season, c); };
    auto actionJson = [&](const TrainModel& t, bool braking) {
        // ClassifiedAction's N values become kN through the division by 1e3.
        const LongitudinalAction a = ClassifiedAction(p.loads, t, braking);
        return Json{{"kN_per_m", a.perMetre / 1e3}, {"max_kN", a.cap / 1e3}};
    };
    auto appliedJson = [&](const TrainModel& t) {
        return Json{{"classification_factor", t.alpha},
                    {"braking", actionJson(t, true)},
                    {"traction", actionJson(t, false)}};
    };
    // Braking and traction as applied: the file's characteristic values times
    // α, of the first train; with several, of each under "trains" too.
    j["applied_loads"] =
        appliedJson(p.loads.trains.empty() ? TrainModel{} : p.loads.trains.front());
    // The per-train array is written only with two or more trains. With one train, applied_loads
    // already covers it.
    if (p.loads.trains.size() > 1) {
        const std::vector<std::string> names = TrainNames(p.loads.trains);
        for (size_t k = 0; k < names.size(); ++k) {
            Json t = appliedJson(p.loads.trains[k]);
            t["name"] = names[k];
            j["trains"].push_back(t);
        }
    }
    j["seats_x_m"] = r.seatX;
    j["solves"] = r.solves;
    j["balance_error_N"] = r.balanceError;
    for (int season = 0; season < 2; ++season) {
        const auto& s = r.seasons[season];
        Json js;
        // Which laws the season ran with: the whole year's or winter's own.
        const TrackLaws& t = p.track;
        const bool winter = season == 1;
        js["track_laws"] = {
            {"bridge", winter && !t.winterBridgeUnloaded.slip.empty() ? "winter" : "all-year"},
            {"embankment",
             winter && !t.winterEmbankmentUnloaded.slip.empty() ? "winter" : "all-year"}};
        js["deck_temperature_K"] = s.deckTemp;
        js["rail_temperature_K"] = s.railTemp;
        js["temperature"] = {{"rail_stress_MPa", scaled(s.temperature.railForce, a)},
                             {"rail_displacement_mm", scaled(s.temperature.railDisp, 1e-3)},
                             {"slip_mm", scaled(s.temperature.slip, 1e-3)},
                             {"support_force_kN", scaled(s.temperature.supportForce, 1e3)}};
        // A run without the combination (analysis.groups) gives the temperature state alone.
        const bool combined = CombinationShown(r, s);
        // Both envelopes need the combination flag, so the loop breaks at once without it.
        for (const auto& [name, env] : {std::pair<const char*, const Envelope*>{"train", &s.train},
                                        {"combined", &s.combined}}) {
            if (!combined) break;
            Json e;
            e["rail_stress_max_MPa"] = scaled(env->max, a);
            e["rail_stress_min_MPa"] = scaled(env->min, a);
            std::vector<std::string> gmax, gmin;
            // One governing case name per seat, parallel to the stress arrays.
            for (size_t i = 0; i < env->max.size(); ++i) {
                gmax.push_back(caseJson(season, env->maxCase[i]));
                gmin.push_back(caseJson(season, env->minCase[i]));
            }
            e["governing_max"] = gmax;
            e["governing_min"] = gmin;
            js[name] = e;
        }
        Json sup = Json::array();
        for (size_t k = 0; k < p.supports.size(); ++k) {
            Json o{{"name", p.supports[k].name},
                   {"x_m", r.supportX[k]},
                   {"temperature_kN", s.temperature.supportForce[k] / 1e3}};
            // Without the combination a support entry carries only name, position and temperature
            // force.
            if (combined) {
                o["train_max_kN"] = s.supportTrainMax[k].value / 1e3;
                o["train_min_kN"] = s.supportTrainMin[k].value / 1e3;
                o["combined_max_kN"] = s.supportMax[k].value / 1e3;
                o["combined_min_kN"] = s.supportMin[k].value / 1e3;
            }
            sup.push_back(o);
        }
        js["supports"] = sup;
        // Braking deck movement and rail–deck slip are written only with the combination,
        // converted from m to mm.
        if (combined) {
            js["deck_relative_braking_mm"] = s.deckRelative.value * 1e3;
            js["rail_deck_slip_braking_mm"] = s.railSlip.value * 1e3;
        }
        AddSeasonActionsJson(p, r, season, js);
        j[season == 0 ? "summer" : "winter"] = js;
    }
    j["end_rotation_top_mm"] = r.endRotation.value * 1e3;
    if (RailBreakShown(r))
        j["rail_break"] = {{"gap_mm", r.breakGap.value * 1e3},
                           {"x_m", r.breakX},
                           {"rail_temperature_K", p.loads.railBreakTemp},
                           {"track_laws", HasWinterLaws(p.track) ? "winter" : "all-year"}};
    AddActionsJson(p, r, j);
    Json checks = Json::array();
    for (const auto& c : r.checks)
        checks.push_back({{"name", c.name},
                          {"value", c.value},
                          {"limit", c.limit},
                          {"unit", c.unit},
                          {"utilisation", c.value / c.limit},
                          {"met", c.met()},
                          {"where", PlaceText(r, c.place)}});
    j["checks"] = checks;
    j["limit_profile"] = {{"name", p.limits.name}, {"source", p.limits.source}};
    return j;
}

// What a track's view holds of its own: the keys of its seats and of its
// rail break; the rest is the structure's, the same in every view.
const char* const kTrackKeys[] = {"seats_x_m", "rail_break"};
// Support forces are absent here and from the temperature keys below, so they stay in the
// structure's part of the JSON.
const char* const kTrackSeasonKeys[] = {"track_laws", "train", "combined",
                                        "rail_deck_slip_braking_mm"};
const char* const kTrackTemperatureKeys[] = {"rail_stress_MPa", "rail_displacement_mm", "slip_mm"};
const char* const kTrackGroupKeys[] = {"rail_stress_max_MPa", "rail_stress_min_MPa",
                                       "governing_max", "governing_min"};

// Moves one track's own keys out of a view's JSON into `into`.
void MoveTrackKeys(Json& view, Json& into) {
    // Skips missing keys and non-objects, then erases the moved key, so the view keeps only the
    // shared keys.
    auto move = [](Json& from, Json& to, const char* key) {
        if (!from.is_object() || !from.contains(key)) return;
        to[key] = std::move(from[key]);
        from.erase(key);
    };
    for (const char* key : kTrackKeys) move(view, into, key);
    for (const char* season : {"summer", "winter"}) {
        if (!view.contains(season)) continue;
        Json& s = view[season];
        // Each season present in the view gets its own object, even when nothing was moved into
        // it.
        Json own = Json::object();
        for (const char* key : kTrackSeasonKeys) move(s, own, key);
        if (s.contains("temperature")) {
            Json temperature = Json::object();
            for (const char* key : kTrackTemperatureKeys) move(s["temperature"], temperature, key);
            own["temperature"] = temperature;
        }
        if (s.contains("groups")) {
            Json groups = Json::object();
            // Group names appear in both places: the structure keeps each group's remaining keys,
            // while the track gets its stress and governing arrays.
            for (auto& [name, g] : s["groups"].items()) {
                Json mine = Json::object();
                for (const char* key : kTrackGroupKeys) move(g, mine, key);
                groups[name] = mine;
            }
            own["groups"] = groups;
        }
        into[season] = own;
    }
}

}  // namespace

std::string InteractionJson(const Project& p, const InteractionResults& r) {
    // A single track or a failed run gives one ResultsJson, dumped with one-space indentation.
    if (r.trackNames.empty() || !r.converged) return ResultsJson(p, r).dump(1);
    // Several tracks: the structure's results where a one-track run has them,
    // and under "tracks" each track's own.
    Json j;
    Json tracks = Json::array();
    for (size_t t = 0; t < r.trackNames.size(); ++t) {
        Json view = ResultsJson(TrackProject(p, int(t)), TrackView(r, int(t)));
        Json track;
        track["name"] = r.trackNames[t];
        MoveTrackKeys(view, track);
        // Only track 0's view, stripped of its own keys, becomes the top level. The later views
        // contribute only their moved keys.
        if (t == 0) j = std::move(view);
        tracks.push_back(std::move(track));
    }
    j["tracks"] = std::move(tracks);
    return j.dump(1);
}

}  // namespace cwr::interaction
