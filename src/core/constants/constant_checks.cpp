#include "constants/constant_checks.h"

#include <cmath>
#include <optional>

namespace cwr {
namespace {

using P = ConstantProblem;

std::optional<P> CheckRule(ConstantRule rule, double v) {
    if (!std::isfinite(v)) return P::NotANumber;
    switch (rule) {
        case ConstantRule::Positive:
            if (v <= 0) return P::NotPositive;
            break;
        case ConstantRule::NonNegative:
            if (v < 0) return P::Negative;
            break;
        case ConstantRule::WholeLength:
            if (v <= 0) return P::NotPositive;
            if (v != std::floor(v)) return P::NotWhole;
            if (v > kMaxConstantLength) return P::TooLong;
            break;
        case ConstantRule::WholeCount:
            if (v <= 0) return P::NotPositive;
            if (v != std::floor(v)) return P::NotWhole;
            if (v > kMaxConstantSpanCount) return P::TooMany;
            break;
    }
    return std::nullopt;
}

bool Fits(ConstantRule rule, double v) {
    return !CheckRule(rule, v);
}

// Rules between constants of one family, each put on one constant. A rule
// holds back while the other constants it reads are invalid themselves, so
// that only the box in fault is marked.
std::optional<P> CheckAgainstOthers(const StudyConstants& c, const ConstantInfo& info) {
    const std::string name = info.name;
    using R = ConstantRule;
    if (info.family == ConstantFamily::Flexural) {
        const FlexuralDefaults& f = c.flexural;
        // The searches sweep the span's flange grid once per trial.
        if (name == "SpanLength" && f.spanLength > kMaxLoadedSpan) return P::SpanTooLong;
        // The locomotive stands on the loaded span; a longer one would draw
        // its zone past the end of the diagram.
        if (name == "LocoLengthL1" && Fits(R::Positive, f.spanLength) &&
            f.locoLengthL1 > f.spanLength)
            return P::LongerThanSpan;
    }
    if (name == "BeamThermalStrain" &&
        (info.family == ConstantFamily::Span || info.family == ConstantFamily::BearingLayout)) {
        // The scan of the left extension zone steps 0.1 cm up to about the
        // length where the embankment takes up the beams' free strain; a
        // longer zone makes the run seem to hang.
        const StudyDefaults& d = info.family == ConstantFamily::Span ? c.span : c.bearingLayout;
        if (Fits(R::Positive, d.TwoEF) && Fits(R::Positive, d.ResistanceP0) &&
            d.BeamThermalStrain * d.TwoEF / (2 * d.ResistanceP0) > kMaxConstantLength)
            return P::ZoneTooLong;
    }
    if (info.family == ConstantFamily::ResistanceLaw && name == "SpanLength") {
        // Integrated per centimetre over the whole bridge.
        const ResistanceLawConstants& law = c.resistanceLaw;
        if (Fits(R::WholeCount, law.spanCount) &&
            law.spanLength * law.spanCount > kMaxConstantLength)
            return P::BridgeTooLong;
    }
    return std::nullopt;
}

}  // namespace

std::vector<ConstantIssue> CheckConstants(const StudyConstants& constants, ConstantFamily family) {
    std::vector<ConstantIssue> issues;
    for (const ConstantInfo* info : ConstantsOf(family)) {
        std::optional<P> problem = CheckRule(info->rule, ConstantValue(constants, *info));
        if (!problem) problem = CheckAgainstOthers(constants, *info);
        if (problem) issues.push_back({info, *problem});
    }
    return issues;
}

std::vector<ConstantIssue> CheckAllConstants(const StudyConstants& constants) {
    std::vector<ConstantIssue> issues;
    for (const FamilyInfo& family : ConstantFamilies()) {
        const auto found = CheckConstants(constants, family.family);
        issues.insert(issues.end(), found.begin(), found.end());
    }
    return issues;
}

std::string ProblemText(ConstantProblem problem) {
    switch (problem) {
        case P::NotANumber:
            return "must be a finite number";
        case P::NotPositive:
            return "must be greater than 0";
        case P::Negative:
            return "must not be negative";
        case P::NotWhole:
            return "must be a whole number";
        case P::TooLong:
            return "must not exceed 1000000 cm";
        case P::TooMany:
            return "must not exceed 1000";
        case P::LongerThanSpan:
            return "must not exceed the loaded span length";
        case P::BridgeTooLong:
            return "times the span count must not exceed 1000000 cm";
        case P::SpanTooLong:
            return "must not exceed 100000 cm";
        case P::ZoneTooLong:
            return "times 2EF / (2 P0) must not exceed 1000000 cm (the left extension zone)";
    }
    return {};
}

std::string ProblemTextZh(ConstantProblem problem) {
    switch (problem) {
        case P::NotANumber:
            return "不是有效数值";
        case P::NotPositive:
            return "必须大于0";
        case P::Negative:
            return "不能为负";
        case P::NotWhole:
            return "必须为整数";
        case P::TooLong:
            return "不能超过1000000厘米";
        case P::TooMany:
            return "不能超过1000";
        case P::LongerThanSpan:
            return "不能大于作用跨长";
        case P::BridgeTooLong:
            return "乘以跨数不能超过1000000厘米";
        case P::SpanTooLong:
            return "不能超过100000厘米";
        case P::ZoneTooLong:
            return "乘以2EF/(2P0)即左延伸区长度，不能超过1000000厘米";
    }
    return {};
}

}  // namespace cwr
