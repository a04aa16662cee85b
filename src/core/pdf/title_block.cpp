/*
 * Supplies the first page's head: the report heading, the name of each study and the label, value
 * and unit rows of the constants a reported study ran with. StudyConstantEntries picks the
 * constant set by study kind. ReportStudiesTitle joins the session's reported studies in their
 * stored order.
 */
#include "pdf/title_block.h"

#include "report/number_format.h"

namespace cwr::pdf {
namespace {

// FormatCell writes no leading blank and puts a zero before the point: 0.00027 gives "0.00027".
ConstantEntry Entry(const std::string& label, double value, const std::string& unit) {
    return {label, FormatCell(value), unit};
}

std::vector<ConstantEntry> ExpansionConstants(const StudyDefaults& d) {
    return {
        Entry("温差", d.TempDiff, "度"),
        Entry("纵向阻力P (桥上)", d.ResistanceP, "N/cm"),
        Entry("纵向阻力P0 (路基)", d.ResistanceP0, "N/cm"),
        Entry("2EF", d.TwoEF, "N"),
        Entry("梁温度应变", d.BeamThermalStrain, ""),
    };
}

// The second row carries fixed text instead of a number. Span count and span length are printed as
// cell numbers.
std::vector<ConstantEntry> ResistanceLawEntries(const ResistanceLawConstants& d) {
    return {
        Entry("温差", d.tempDiff, "度"),
        {"纵向阻力", "非线性阻力定律", ""},
        Entry("2EF", d.twoEF, "N"),
        Entry("梁温度应变", d.beamThermalStrain, ""),
        Entry("跨数", d.spanCount, ""),
        Entry("每跨长度", d.spanLength, "cm"),
        Entry("左延伸长度", d.leftExtLength, "cm"),
    };
}

// 2EF is derived from E and F: E 2.1e7 and F 65.8 give 2.7636e9, printed as "2763600000".
std::vector<ConstantEntry> FlexuralConstants(const FlexuralDefaults& d) {
    return {
        Entry("梁高", d.beamHeight, "cm"),
        Entry("换算均布荷载", d.equivUniformLoad, ""),
        Entry("换算惯性矩", d.equivInertia, ""),
        Entry("作用跨长", d.spanLength, "cm"),
        Entry("弹性模量E", d.elasticModulusE, "N/cm2"),
        Entry("钢轨截面积F", d.railAreaF, "cm2"),
        Entry("2EF", 2 * d.elasticModulusE * d.railAreaF, "N"),
        Entry("前方阻力PP", d.resistanceP, "N/cm"),
        Entry("机车荷载P1", d.locoLoadP1, "N/cm"),
        Entry("煤水车荷载P2", d.tenderLoadP2, "N/cm"),
        Entry("机车长L1", d.locoLengthL1, "cm"),
    };
}

}  // namespace

const std::string kReportHeading = "桥上无缝线路计算报告";

std::string StudyTitle(StudyKind kind) {
    switch (kind) {
        case StudyKind::SpanCount:
            return "跨数比较";
        case StudyKind::SpanLength:
            return "跨长比较";
        case StudyKind::ResistanceLaw:
            return "纵向阻力非线性计算";
        case StudyKind::BearingLayout:
            return "支座类型比较";
        case StudyKind::Flexural:
            return "挠曲力计算";
        // None falls through to the shared fallback name after the switch.
        case StudyKind::None:
            break;
    }
    return "计算结果";
}

std::vector<ConstantEntry> StudyConstantEntries(const ReportedStudy& study) {
    const StudyConstants& c = study.constants;
    switch (study.kind) {
        case StudyKind::SpanCount:
        // Both span studies read the same constant set, and BearingLayout reads its own set of the
        // same type.
        case StudyKind::SpanLength:
            return ExpansionConstants(c.span);
        case StudyKind::BearingLayout:
            return ExpansionConstants(c.bearingLayout);
        case StudyKind::ResistanceLaw:
            return ResistanceLawEntries(c.resistanceLaw);
        case StudyKind::Flexural:
            return FlexuralConstants(c.flexural);
        case StudyKind::None:
            break;
    }
    return {};
}

// The separator goes only between names. SpanCount then Flexural gives "跨数比较、挠曲力计算", and no
// studies gives the None title.
std::string ReportStudiesTitle(const Session& session) {
    std::string title;
    for (const ReportedStudy& study : session.reportedStudies)
        title += (title.empty() ? "" : "、") + StudyTitle(study.kind);
    return title.empty() ? StudyTitle(StudyKind::None) : title;
}

}  // namespace cwr::pdf
