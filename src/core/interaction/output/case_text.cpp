/*
 * Builds the report's text for seasons, train cases, action groups, check places and failures.
 * CaseName joins the season, the train name, the track on multi-track decks, the direction, the
 * longitudinal action, a tail marker and the head position. Any case index out of range falls back
 * to the season's temperature state. GroupCaseName takes that name and, for the vertical group
 * only, cuts out the action text that the group does not apply.
 */
#include "interaction/output/case_text.h"

#include <cstdio>

namespace cwr::interaction {
namespace {

// Two decimals: 12.3 prints as "12.30".
std::string Metres(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return buf;
}

std::string PlaceAt(double x) {
    return "x=" + Metres(x) + " m";
}

}  // namespace

std::string SeasonName(int season) {
    // Season 0 is summer; any other value is winter.
    return season == 0 ? "夏季" : "冬季";
}

namespace {

std::string TrackName(const std::vector<std::string>& tracks, int t) {
    // An index outside the names gives an empty name rather than failing.
    return size_t(t) < tracks.size() ? tracks[size_t(t)] : std::string();
}

// The longitudinal action of a case: " 制动", " 牵引", or on two tracks
// " 线1制动+线2牵引".
std::string ActionName(const TrainCase& t, const std::vector<std::string>& tracks) {
    // A case loading two tracks (other >= 0) names both with their actions; otherwise the braking
    // flag chooses between braking and traction.
    if (t.other >= 0 && !tracks.empty())
        return " " + TrackName(tracks, t.track) + "制动+" + TrackName(tracks, t.other) + "牵引";
    return t.braking ? " 制动" : " 牵引";
}

}  // namespace

std::string CaseName(int season, const TrainCase& t, const std::string& train,
                     const std::vector<std::string>& tracks) {
    // A single-track case names its track only when the deck has several tracks.
    const bool alone = !tracks.empty() && t.other < 0;
    return SeasonName(season) + (train.empty() ? "" : " " + train) +
           (alone ? " " + TrackName(tracks, t.track) : "") + (t.forward ? " 正向" : " 反向") +
           ActionName(t, tracks) + (t.atTail ? "(车尾段)" : "") + " 车头 " + PlaceAt(t.headX);
}

std::string CaseName(const InteractionResults& r, int season, int c) {
    // Index -1 or any index out of range names the season's temperature state, for example "冬季
    // 温度".
    if (c < 0 || c >= int(r.cases.size())) return SeasonName(season) + " 温度";
    const TrainCase& t = r.cases[size_t(c)];
    // A negative train index becomes huge when cast to size_t, so it also falls outside trainNames
    // and leaves the name empty.
    const bool named = size_t(t.train) < r.trainNames.size();
    return CaseName(season, t, named ? r.trainNames[size_t(t.train)] : std::string(), r.trackNames);
}

std::string GroupKey(ActionGroup g) {
    static const char* const keys[kActionGroups] = {"temperature", "vertical", "braking",
                                                    "traction"};
    // Both tables are indexed by int(g), in the same order as the legend texts in actions_report.
    return keys[int(g)];
}

std::string GroupName(ActionGroup g) {
    static const char* const names[kActionGroups] = {"伸缩", "挠曲", "制动", "牵引"};
    return names[int(g)];
}

std::string GroupCaseName(const InteractionResults& r, int season, ActionGroup g, int c) {
    std::string name = CaseName(r, season, c);
    if (g != ActionGroup::kVertical || c < 0 || c >= int(r.cases.size())) return name;
    // The case's own name less the longitudinal action it does not apply; on
    // two tracks the tracks it loads stay: " 线1+线2".
    const TrainCase& t = r.cases[size_t(c)];
    const std::string action = ActionName(t, r.trackNames);
    // The first match of the action text is replaced. For example, "夏季 正向 制动 车头 x=12.30 m" becomes
    // "夏季 正向 车头 x=12.30 m", and a two-track case becomes " 线1+线2" in place of the action.
    const size_t at = name.find(action);
    const std::string loaded =
        t.other >= 0 && !r.trackNames.empty()
            ? " " + TrackName(r.trackNames, t.track) + "+" + TrackName(r.trackNames, t.other)
            : "";
    if (at != std::string::npos) name.replace(at, action.size(), loaded);
    return name;
}

std::string PlaceText(const InteractionResults& r, const CheckPlace& p) {
    switch (p.kind) {
        case PlaceKind::kNone:
            return "-";
        case PlaceKind::kBreak:
            return SeasonName(p.season) + "，" + PlaceAt(p.x);
        case PlaceKind::kJoint:
            return CaseName(r, p.season, p.trainCase) + "，梁缝 " + PlaceAt(p.x);
        case PlaceKind::kSeat:
            break;
    }
    // A seat place is the case name followed by the place, with no joint marker.
    return CaseName(r, p.season, p.trainCase) + "，" + PlaceAt(p.x);
}

std::string FailureCaseName(const CaseFailure& f) {
    switch (f.kind) {
        case CaseFailure::Kind::kTemperature:
            return SeasonName(f.season) + " 温度";
        case CaseFailure::Kind::kModel:
            return "模型";
        case CaseFailure::Kind::kRailBreak:
            return SeasonName(f.season) + " 断轨 x=" + Metres(f.breakX) + " m";
        case CaseFailure::Kind::kTrain:
            break;
    }
    // A train failure carries its own train and track names, so no results are needed to name it.
    return CaseName(f.season, f.trainCase, f.train, f.tracks);
}

std::string TrainCaseCountText(const InteractionResults& r) {
    return "列车工况 " + std::to_string(r.cases.size()) + " (每季)";
}

}  // namespace cwr::interaction
