#include "constants/constant_checks.h"

#include <cmath>
#include <optional>

namespace cwr {
namespace {

using P = ConstantProblem;

// Products of constants that the runs compute with and print stay within these
// powers of ten, far from where doubles overflow or lose all precision.
constexpr double kMaxProductExponent = 300;

// The left extension zone's reach under the resistance law, per square root of 2EF.
constexpr double kLeftZoneReach = 1.8432;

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

using R = ConstantRule;

std::optional<P> FlexuralRule(const FlexuralDefaults& f, const std::string& name) {
    // The searches sweep the span's flange grid once per trial.
    if (name == "SpanLength" && f.spanLength > kMaxLoadedSpan) return P::SpanTooLong;
    // The locomotive stands on the loaded span; a longer one would draw
    // its zone past the end of the diagram.
    if (name == "LocoLengthL1" && Fits(R::Positive, f.spanLength) && f.locoLengthL1 > f.spanLength)
        return P::LongerThanSpan;
    // The rails' 2EF and the beam's EI are printed and divided by; the top
    // flange's displacement at the span end, h q L^3 / (24 E I), is the
    // largest value of the flange table. Compared as logarithms so that the
    // check itself cannot overflow.
    const bool e = Fits(R::Positive, f.elasticModulusE);
    if (name == "RailAreaF" && e &&
        std::log10(2.0) + std::log10(f.elasticModulusE) + std::log10(f.railAreaF) >
            kMaxProductExponent)
        return P::RailProductTooLarge;
    const bool ei = e && Fits(R::Positive, f.equivInertia) &&
                    std::fabs(std::log10(f.elasticModulusE) + std::log10(f.equivInertia)) <=
                        kMaxProductExponent;
    if (name == "EquivInertia" && e && !ei) return P::StiffnessOutOfRange;
    if (name == "BeamHeight" && ei && Fits(R::Positive, f.equivUniformLoad) &&
        Fits(R::Positive, f.spanLength) && f.spanLength <= kMaxLoadedSpan &&
        std::log10(f.beamHeight) + std::log10(f.equivUniformLoad) + 3 * std::log10(f.spanLength) -
                std::log10(24.0) - std::log10(f.elasticModulusE) - std::log10(f.equivInertia) >
            std::log10(kMaxConstantLength))
        return P::FlangeTooFar;
    return std::nullopt;
}

std::optional<P> ExpansionRule(const StudyDefaults& d, const std::string& name) {
    // The scan of the left extension zone steps 0.1 cm up to about the
    // length where the embankment takes up the beams' free strain; a
    // longer zone makes the run seem to hang.
    if (name == "BeamThermalStrain" && Fits(R::Positive, d.TwoEF) &&
        Fits(R::Positive, d.ResistanceP0) &&
        d.BeamThermalStrain * d.TwoEF / (2 * d.ResistanceP0) > kMaxConstantLength)
        return P::ZoneTooLong;
    return std::nullopt;
}

std::optional<P> ResistanceLawRule(const ResistanceLawConstants& law, const std::string& name) {
    // Integrated per centimetre over the whole bridge.
    if (name == "SpanLength" && Fits(R::WholeCount, law.spanCount) &&
        law.spanLength * law.spanCount > kMaxConstantLength)
        return P::BridgeTooLong;
    // Along the left zone the rail's displacement rises while the law's
    // resistance is positive and falls back after; it comes back below zero,
    // where the law has no value, after a length that scales with the square
    // root of 2EF: 1.8431 x sqrt(2EF) cm in 1-cm steps (96829 cm at the
    // default 2EF). Refused a hair beyond that; a zone between stops the run
    // where it leaves the law.
    if (name == "LeftExtLength" && Fits(R::Positive, law.twoEF) &&
        law.leftExtLength > kLeftZoneReach * std::sqrt(law.twoEF))
        return P::LeftZoneTooLong;
    // Each span's beam lengthens by the strain times the distance from its
    // fixed bearing; the slip of the rail over it enters the law.
    if (name == "BeamThermalStrain" && Fits(R::WholeLength, law.spanLength) &&
        law.beamThermalStrain * law.spanLength > kMaxConstantLength)
        return P::ElongationTooLong;
    return std::nullopt;
}

// Rules between constants of one family, each put on one constant. A rule
// holds back while the other constants it reads are invalid themselves, so
// that only the box in fault is marked.
std::optional<P> CheckAgainstOthers(const StudyConstants& c, const ConstantInfo& info) {
    const std::string name = info.name;
    switch (info.family) {
        case ConstantFamily::Flexural:
            return FlexuralRule(c.flexural, name);
        case ConstantFamily::ResistanceLaw:
            return ResistanceLawRule(c.resistanceLaw, name);
        case ConstantFamily::Span:
            return ExpansionRule(c.span, name);
        case ConstantFamily::BearingLayout:
            return ExpansionRule(c.bearingLayout, name);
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
        case P::ElongationTooLong:
            return "times --span-length must not exceed 1000000 cm (a span's free elongation)";
        case P::StiffnessOutOfRange:
            return "times --elastic-modulus (the beam's EI) must lie between 1E-300 and 1E+300 "
                   "N*cm2";
        case P::RailProductTooLarge:
            return "times 2 x --elastic-modulus (the rails' 2EF) must not exceed 1E+300 N";
        case P::FlangeTooFar:
            return "times q L^3 / (24 E I) (--uniform-load, --span-length, --elastic-modulus, "
                   "--inertia: the top flange's displacement at the span end) must not exceed "
                   "1000000 cm";
        case P::LeftZoneTooLong:
            return "must not exceed 1.8432 x sqrt(--two-ef) cm (96834 cm at the default 2EF), "
                   "beyond which the rail's displacement leaves the range of the resistance law";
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
        case P::ElongationTooLong:
            return "乘以每跨长度即一跨的自由伸长，不能超过1000000厘米";
        case P::StiffnessOutOfRange:
            return "乘以弹性模量E即梁的EI，须在1E-300与1E+300之间";
        case P::RailProductTooLarge:
            return "乘以2E即钢轨的2EF，不能超过1E+300牛";
        case P::FlangeTooFar:
            return "乘以qL³/(24EI)即梁端上翼缘位移，不能超过1000000厘米";
        case P::LeftZoneTooLong:
            return "不能超过1.8432×√(2EF)"
                   "厘米（2EF为默认值时96834厘米），否则钢轨位移超出阻力公式的适用范围";
    }
    return {};
}

}  // namespace cwr
