/*
 * Builds the one table describing every constant. Each entry holds the constant's family, name,
 * option, Chinese label, unit, description, validity rule, and an accessor to its double inside
 * StudyConstants. The table is built on the first call to ConstantTable. Span and bearing-layout
 * entries come first, built from the same five expansion constants over different groups, then
 * resistance-law and flexural entries. ConstantsOf, ConstantValue and SetConstant go through the
 * accessors, and StudyOfTab and FamilyOfStudy map a tab or study to its family.
 */
#include "constants/constant_table.h"

namespace cwr {
namespace {

using F = ConstantFamily;
using R = ConstantRule;

// The accessor of one member of one group of the constants.
template <typename Group, Group StudyConstants::*group, double Group::*member>
double& Field(StudyConstants& c) {
    // Both member pointers are template arguments, so each instantiation is a separate function
    // that can be stored as an entry's accessor. It returns a reference, so one accessor serves
    // reads and writes.
    return (c.*group).*member;
}

// The five constants of an expansion study, the same in both of its families.
template <StudyDefaults StudyConstants::*group>
void AddExpansionConstants(std::vector<ConstantInfo>& table, ConstantFamily family) {
    using G = StudyDefaults;
    // The family is passed apart from the group, so span and bearing layout share names and
    // options while reading different groups. The same option, e.g. --temp-diff, thus appears in
    // several families.
    table.insert(table.end(),
                 {
                     {family, "TempDiff", "--temp-diff", "温差", "°C",
                      "temperature difference, printed with the results", R::Positive,
                      Field<G, group, &G::TempDiff>},
                     {family, "ResistanceP", "--resistance-p", "桥上纵向阻力P", "N/cm",
                      "longitudinal resistance of the track on the bridge", R::Positive,
                      Field<G, group, &G::ResistanceP>},
                     {family, "ResistanceP0", "--resistance-p0", "路基纵向阻力P0", "N/cm",
                      "longitudinal resistance of the track on the embankment", R::Positive,
                      Field<G, group, &G::ResistanceP0>},
                     {family, "TwoEF", "--two-ef", "2EF", "N", "2EF of the two rails", R::Positive,
                      Field<G, group, &G::TwoEF>},
                     {family, "BeamThermalStrain", "--thermal-strain", "梁温度应变", "",
                      "free thermal strain of the beams for the temperature difference",
                      R::Positive, Field<G, group, &G::BeamThermalStrain>},
                 });
}

void AddResistanceLawConstants(std::vector<ConstantInfo>& table) {
    using G = ResistanceLawConstants;
    constexpr auto group = &StudyConstants::resistanceLaw;
    const F family = F::ResistanceLaw;
    // Unlike the expansion families, this one has lengths and a count that must be whole numbers.
    table.insert(
        table.end(),
        {
            {family, "TempDiff", "--temp-diff", "温差", "°C",
             "temperature difference, kept with the study", R::Positive,
             Field<G, group, &G::tempDiff>},
            {family, "TwoEF", "--two-ef", "2EF", "N", "2EF of the two rails", R::Positive,
             Field<G, group, &G::twoEF>},
            {family, "BeamThermalStrain", "--thermal-strain", "梁温度应变", "",
             "free thermal strain of the beams", R::Positive,
             Field<G, group, &G::beamThermalStrain>},
            {family, "SpanLength", "--span-length", "每跨长度", "cm",
             "length of each span, whole cm", R::WholeLength, Field<G, group, &G::spanLength>},
            {family, "SpanCount", "--span-count", "跨数", "", "number of spans", R::WholeCount,
             Field<G, group, &G::spanCount>},
            {family, "LeftExtLength", "--left-ext-length", "左延伸区长度", "cm",
             "length of the left extension zone, whole cm", R::WholeLength,
             Field<G, group, &G::leftExtLength>},
        });
}

void AddFlexuralConstants(std::vector<ConstantInfo>& table) {
    using G = FlexuralDefaults;
    constexpr auto group = &StudyConstants::flexural;
    const F family = F::Flexural;
    // Every flexural constant must be positive except LocoLengthL1, which may be 0; FlexuralRule
    // caps it at SpanLength.
    table.insert(
        table.end(),
        {
            {family, "BeamHeight", "--beam-height", "梁高", "cm", "beam height h", R::Positive,
             Field<G, group, &G::beamHeight>},
            {family, "EquivUniformLoad", "--uniform-load", "换算均布荷载", "N/cm",
             "equivalent uniform load q on the span", R::Positive,
             Field<G, group, &G::equivUniformLoad>},
            {family, "EquivInertia", "--inertia", "换算惯性矩", "cm⁴",
             "equivalent moment of inertia I of the beam", R::Positive,
             Field<G, group, &G::equivInertia>},
            {family, "SpanLength", "--span-length", "作用跨长", "cm", "loaded span length L",
             R::Positive, Field<G, group, &G::spanLength>},
            {family, "ElasticModulusE", "--elastic-modulus", "弹性模量E", "N/cm²",
             "elastic modulus E of beam and rails", R::Positive,
             Field<G, group, &G::elasticModulusE>},
            {family, "RailAreaF", "--rail-area", "钢轨面积F", "cm²",
             "rail area F in the product 2EF", R::Positive, Field<G, group, &G::railAreaF>},
            {family, "ResistanceP", "--resistance-pp", "前方阻力PP", "N/cm",
             "longitudinal resistance beyond the loaded stretch", R::Positive,
             Field<G, group, &G::resistanceP>},
            {family, "LocoLoadP1", "--loco-p1", "机车阻力P1", "N/cm",
             "longitudinal resistance along the locomotive", R::Positive,
             Field<G, group, &G::locoLoadP1>},
            {family, "TenderLoadP2", "--tender-p2", "煤水车阻力P2", "N/cm",
             "longitudinal resistance along the rest of the span", R::Positive,
             Field<G, group, &G::tenderLoadP2>},
            {family, "LocoLengthL1", "--loco-length", "机车长L1", "cm",
             "locomotive length L1; 0 leaves the locomotive zone empty; at most the span",
             R::NonNegative, Field<G, group, &G::locoLengthL1>},
        });
}

std::vector<ConstantInfo> BuildTable() {
    std::vector<ConstantInfo> table;
    // Table order is the order CheckConstants reports in: span, bearing layout, resistance law,
    // flexural.
    AddExpansionConstants<&StudyConstants::span>(table, F::Span);
    AddExpansionConstants<&StudyConstants::bearingLayout>(table, F::BearingLayout);
    AddResistanceLawConstants(table);
    AddFlexuralConstants(table);
    return table;
}

}  // namespace

const std::vector<FamilyInfo>& ConstantFamilies() {
    // Static and built on first use, so the references handed out stay valid for the program's
    // life.
    static const std::vector<FamilyInfo> families{
        {F::Span, "span", "跨数、跨长研究"},
        {F::BearingLayout, "layout", "支座类型研究"},
        {F::ResistanceLaw, "law", "纵向阻力研究"},
        {F::Flexural, "flex", "挠曲力计算"},
    };
    return families;
}

const FamilyInfo& FamilyInfoOf(ConstantFamily family) {
    for (const FamilyInfo& info : ConstantFamilies())
        if (info.family == family) return info;
    // An unknown family falls back to the first entry, the span family, rather than failing.
    return ConstantFamilies().front();
}

const std::vector<ConstantInfo>& ConstantTable() {
    // Built once and never changed afterwards, so the pointers ConstantsOf hands out stay valid.
    static const std::vector<ConstantInfo> table = BuildTable();
    return table;
}

std::vector<const ConstantInfo*> ConstantsOf(ConstantFamily family) {
    std::vector<const ConstantInfo*> found;
    // Pointers into the static table, kept in table order.
    for (const ConstantInfo& info : ConstantTable())
        if (info.family == family) found.push_back(&info);
    return found;
}

double ConstantValue(const StudyConstants& constants, const ConstantInfo& info) {
    // The accessor needs a non-const StudyConstants, so reading from a const one copies every
    // group on each call.
    StudyConstants copy = constants;  // the accessor hands out a reference
    return info.field(copy);
}

void SetConstant(StudyConstants& constants, const ConstantInfo& info, double value) {
    // No rule is applied here; CheckRule and the family rules in CheckConstants judge the value.
    info.field(constants) = value;
}

// Tabs 1 to 4 map to the tabbed studies, and every other tab, 0 included, gives None. No tab maps
// to Flexural.
StudyKind StudyOfTab(int tab) {
    switch (tab) {
        case 1:
            return StudyKind::SpanCount;
        case 2:
            return StudyKind::SpanLength;
        case 3:
            return StudyKind::ResistanceLaw;
        case 4:
            return StudyKind::BearingLayout;
        default:
            return StudyKind::None;
    }
}

// Both span studies share the Span family. None has no family, so callers must handle an empty
// optional.
std::optional<ConstantFamily> FamilyOfStudy(StudyKind study) {
    switch (study) {
        case StudyKind::SpanCount:
        case StudyKind::SpanLength:
            return F::Span;
        case StudyKind::ResistanceLaw:
            return F::ResistanceLaw;
        case StudyKind::BearingLayout:
            return F::BearingLayout;
        case StudyKind::Flexural:
            return F::Flexural;
        case StudyKind::None:
            break;
    }
    return std::nullopt;
}

}  // namespace cwr
