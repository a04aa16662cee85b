#pragma once
// How the report names the cases and places of an analysis: "夏季 正向 制动
// 车头 x=12.35 m" ("夏季 SW/0 正向 …" when several trains run), "冬季 温度",
// a check's "…，梁缝 x=32.45 m".
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

std::string SeasonName(int season);

// A train case of a season (or its temperature state, for trainCase -1),
// naming its train when the results hold several.
std::string CaseName(const InteractionResults& r, int season, int trainCase);
// train: the name of the case's train, empty to name none; tracks: the
// tracks' names where the deck carries several ("夏季 线1 正向 制动 …", "夏季 正向
// 线1制动+线2牵引 …"), empty for one track.
std::string CaseName(int season, const TrainCase& c, const std::string& train = {},
                     const std::vector<std::string>& tracks = {});

// An action alone: its key in the JSON and CSV ("temperature", "vertical",
// "braking", "traction") and its name in the report ("伸缩", "挠曲", "制动",
// "牵引").
std::string GroupKey(ActionGroup g);
std::string GroupName(ActionGroup g);

// A case of an action alone. The vertical group runs the braking cases at the
// head without their braking, so its cases are named without 制动/牵引:
// "夏季 正向 车头 x=12.35 m".
std::string GroupCaseName(const InteractionResults& r, int season, ActionGroup g, int trainCase);

// Where a check's value occurs, "-" when it names no place.
std::string PlaceText(const InteractionResults& r, const CheckPlace& place);

// How many train cases a season holds, "列车工况 3876 (每季)": the report, the
// workbench's status line and the command line's summary count them alike.
std::string TrainCaseCountText(const InteractionResults& r);

// The case a failure names.
std::string FailureCaseName(const CaseFailure& f);

}  // namespace cwr::interaction
