#pragma once
// One table naming every engineer's constant: the family it belongs to, its
// code name, command-line option, label and unit in the window, and the rule
// its value must satisfy. Both front ends build their inputs from it.
#include <optional>
#include <vector>

#include "base/study_kind.h"
#include "constants/study_constants.h"

namespace cwr {

enum class ConstantFamily { Span, BearingLayout, ResistanceLaw, Flexural };

struct FamilyInfo {
    ConstantFamily family;
    const char* key;    // prefix of the window's object names
    const char* title;  // group title in the window
};

// What a single value must be, apart from finite.
enum class ConstantRule {
    Positive,     // divided by, or a quantity that only makes sense above zero
    NonNegative,  // zero is meaningful (an empty zone)
    WholeLength,  // positive whole centimetres (integrated in 1-cm steps)
    WholeCount,   // whole number 1..kMaxConstantSpanCount
};

// Beyond these the run tabulates or integrates per centimetre past any real bridge.
constexpr double kMaxConstantLength = 1'000'000;  // cm
constexpr double kMaxConstantSpanCount = 1000;
// Longest loaded span of the flexural run (1 km, far beyond any simply
// supported beam): its searches sweep the span's flange grid once per trial
// of the left extension zone, which takes minutes for spans of several km.
constexpr double kMaxLoadedSpan = 100'000;  // cm

struct ConstantInfo {
    ConstantFamily family;
    const char* name;    // code name of the value, e.g. "TwoEF"
    const char* option;  // command-line option, e.g. "--two-ef"
    const char* label;   // label in the window
    const char* unit;    // unit shown beside the box; empty for a pure number
    const char* help;    // one line for the command-line help
    ConstantRule rule;
    double& (*field)(StudyConstants&);
};

const std::vector<FamilyInfo>& ConstantFamilies();
const FamilyInfo& FamilyInfoOf(ConstantFamily family);
// Every constant, family by family in the order of ConstantFamilies().
const std::vector<ConstantInfo>& ConstantTable();
std::vector<const ConstantInfo*> ConstantsOf(ConstantFamily family);

double ConstantValue(const StudyConstants& constants, const ConstantInfo& info);
void SetConstant(StudyConstants& constants, const ConstantInfo& info, double value);

// The study a tab of the study-parameter dialog (1..4) runs; None for any other.
StudyKind StudyOfTab(int tab);
// The family whose constants a study reads; none for StudyKind::None.
std::optional<ConstantFamily> FamilyOfStudy(StudyKind study);

}  // namespace cwr
