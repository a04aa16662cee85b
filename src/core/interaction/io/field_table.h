#pragma once
// The numbers of the project file, one row each: the key, where the value
// lives in the project, its unit and the factor to SI, the range it must lie
// in, whether the file may leave it out, and how the input panel names it.
// The reader, the canonical writer, the checks on a project, the input panel
// and the report's echo all work from these rows, so a new number of the
// file is one row here. A value the file leaves out keeps the default of the
// project's own structs (project.h).
#include <string>
#include <vector>

#include "interaction/model/project.h"

namespace cwr::interaction {

// One number of the file, wherever it stands.
struct FieldRule {
    const char* key;       // "E_MPa"; "deck_temperature_K/summer" inside a nested object
    double scale;          // SI value = file value × scale
    double lo, hi;         // range in the file's unit
    bool optional;         // the file may leave it out
    bool whole;            // a whole number
    bool aboveLo;          // lo itself is out of range (a value must exceed it)
    const char* expected;  // "a modulus > 0 in MPa", for refusals
    const char* unit;      // "MPa", as the input panel shows it
    const char* label;     // "钢轨弹性模量", as the input panel and messages name it
    const char* tooltip;   // what the input panel says of it; may be empty
    const char* widget;    // the input panel's box for it (its object name); may be empty

    double ToSi(double fileValue) const { return fileValue * scale; }
    double ToFile(double si) const { return si / scale; }
    // A value of the file within the range (the bounds exactly).
    bool Holds(double fileValue) const;
    // An SI value within the range, allowing for the last bit lost on the way
    // from the file's unit to SI.
    bool HoldsSi(double si) const;
};

// What a refused value of the rule was expected to be, with the range where
// the rule's own text gives only a sign ("a modulus > 0 in MPa within
// 1..1e7"), so that a value refused for being too large or too small is not
// told it should be positive.
std::string RangeExpected(const FieldRule& f);

// A number held by a member of T (a double or a whole number).
template <class T>
struct MemberField {
    FieldRule rule;
    double T::*number = nullptr;
    int T::*integer = nullptr;

    double Si(const T& object) const { return number ? object.*number : double(object.*integer); }
    void SetSi(T& object, double v) const {
        if (number)
            object.*number = v;
        else
            object.*integer = int(v);
    }
    double InFileUnits(const T& object) const { return rule.ToFile(Si(object)); }
};

template <class T>
using FieldTable = std::vector<MemberField<T>>;

// The rows of each object of the file.
const FieldTable<Project>& ProjectFields();           // the embankments and the joint gap
const FieldTable<RailSection>& RailFields();          // "rail"
const FieldTable<SeatSprings>& SeatSpringFields();    // "track/seat_springs"
const FieldTable<Deck>& DeckFields();                 // each of "decks"
const FieldTable<Loads>& LoadFields();                // "loads"
const FieldTable<TrainModel>& TrainFields();          // "loads/train" (each of "loads/trains")
const FieldTable<LimitProfile>& LimitFields();        // "limits" of a user profile
const FieldTable<AnalysisSettings>& SettingFields();  // "analysis"
const FieldTable<EndSpring>& EndSpringFields();       // each of "end_springs"

// The row of a key in a table; the key must be there.
template <class T>
const MemberField<T>& FieldOf(const FieldTable<T>& table, const std::string& key) {
    for (const auto& f : table)
        if (key == f.rule.key) return f;
    return table.front();  // unreachable for the keys the program names
}

// The value of a key of the table in the file's unit.
template <class T>
double InFileUnits(const FieldTable<T>& table, const std::string& key, const T& object) {
    return FieldOf(table, key).InFileUnits(object);
}

// Numbers that are no member of one object: the items of lists, the laws'
// numbers and the train's load parts.
namespace rule {
extern const FieldRule kSpan;           // decks/N/spans_m/K
extern const FieldRule kOverhang;       // decks/N/overhangs_m/K
extern const FieldRule kFrictionForce;  // decks/N/movable_friction/kN
extern const FieldRule kFrictionCoefficient;
extern const FieldRule kFrictionReaction;
extern const FieldRule kSupportStiffness;  // supports/N/stiffness_kN_per_mm (or "rigid")
extern const FieldRule kDevicePosition;    // expansion_devices_m/K
extern const FieldRule kHeadPosition;      // analysis/positions/K
extern const FieldRule kPlastic;           // bilinear law
extern const FieldRule kU0;
extern const FieldRule kConstantResistance;  // the textbook studies' constant law
extern const FieldRule kConstantU0;
extern const FieldRule kRDeltaU0;
extern const FieldRule kTablePointSlip;  // table law: each point's slip and resistance
extern const FieldRule kTablePointResistance;
extern const FieldRule kTablePointCount;  // table law: how many points
// A force–displacement law (a support's, a back wall's): each point's
// displacement and force, and how many points.
extern const FieldRule kLawPointDisplacement;
extern const FieldRule kLawPointForce;
extern const FieldRule kLawPointCount;
extern const FieldRule kUserTrainLength;
extern const FieldRule kPointLoad;
extern const FieldRule kLineLoad;
extern const FieldRule kPartPosition;
}  // namespace rule

// The parts of an analysis by their names in `analysis.groups`.
struct AnalysisGroupKey {
    unsigned bit;
    const char* key;
};
inline constexpr AnalysisGroupKey kAnalysisGroupKeys[] = {
    {kGroupTemperature, "temperature"}, {kGroupVertical, "vertical"},
    {kGroupBraking, "braking"},         {kGroupTraction, "traction"},
    {kGroupCombined, "combined"},       {kGroupRailBreak, "rail_break"},
};
// The file's name of a part ("" for none).
inline const char* AnalysisGroupName(unsigned bit) {
    for (const auto& g : kAnalysisGroupKeys)
        if (g.bit == bit) return g.key;
    return "";
}
inline constexpr const char* kAnalysisGroupsExpected =
    "a list of \"temperature\", \"vertical\", \"braking\", \"traction\", \"combined\", "
    "\"rail_break\", each at most once";

}  // namespace cwr::interaction
