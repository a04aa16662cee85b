#pragma once
// Which of the engineer's constants a run cannot take, and why.
#include <string>
#include <vector>

#include "constants/constant_table.h"

namespace cwr {

enum class ConstantProblem {
    NotANumber,           // empty, not a number, infinite
    NotPositive,          // zero or below where the run divides by it or it must be a quantity
    Negative,             // below zero where zero is allowed
    NotWhole,             // a fraction where whole centimetres or a whole count are needed
    TooLong,              // a length beyond kMaxConstantLength
    TooMany,              // a count beyond kMaxConstantSpanCount
    LongerThanSpan,       // a locomotive longer than the loaded span
    SpanTooLong,          // a loaded span beyond kMaxLoadedSpan
    ZoneTooLong,          // strain x 2EF / (2 P0) beyond kMaxConstantLength
    BridgeTooLong,        // span length times span count beyond kMaxConstantLength
    ElongationTooLong,    // thermal strain x span length beyond kMaxConstantLength
    StiffnessOutOfRange,  // E x I outside 1e-300..1e300
    RailProductTooLarge,  // 2 x E x F beyond 1e300
    FlangeTooFar,         // h q L^3 / (24 E I) beyond kMaxConstantLength
    LeftZoneTooLong,      // a left extension zone beyond the resistance law's reach
};

struct ConstantIssue {
    const ConstantInfo* constant;
    ConstantProblem problem;
};

// Every constant of the family that a run would refuse, in table order; at
// most one issue per constant. Empty when the family's run may start.
std::vector<ConstantIssue> CheckConstants(const StudyConstants& constants, ConstantFamily family);
// The same over every family.
std::vector<ConstantIssue> CheckAllConstants(const StudyConstants& constants);

// What the problem asks of the value, in English (command line) and in Chinese (window).
std::string ProblemText(ConstantProblem problem);
std::string ProblemTextZh(ConstantProblem problem);

}  // namespace cwr
