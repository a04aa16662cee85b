#include "pdf/title_block.h"

#include "report/number_format.h"

namespace cwr::pdf {
namespace {

ConstantEntry Entry(const std::string& label, double value, const std::string& unit) {
    return {label, FormatCell(value), unit};
}

std::vector<ConstantEntry> ExpansionConstants(const AnalysisState& s) {
    return {
        Entry("温差", s.TempDiff, "度"),
        Entry("纵向阻力P (桥上)", s.ResistanceP, "N/cm"),
        Entry("纵向阻力P0 (路基)", s.ResistanceP0, "N/cm"),
        Entry("2EF", s.TwoEF, "N"),
        Entry("梁温度应变", s.BeamThermalStrain, ""),
    };
}

std::vector<ConstantEntry> ResistanceLawConstants(const AnalysisState& s) {
    return {
        Entry("温差", s.TempDiff, "度"), {"纵向阻力", "非线性阻力定律", ""},
        Entry("2EF", s.TwoEF, "N"),      Entry("梁温度应变", s.BeamThermalStrain, ""),
        Entry("跨数", s.SpanCount, ""),  Entry("每跨长度", s.SpanLength, "cm"),
    };
}

std::vector<ConstantEntry> FlexuralConstants(const AnalysisState& s) {
    return {
        Entry("梁高", s.BeamHeight, "cm"),
        Entry("换算均布荷载", s.EquivUniformLoad, ""),
        Entry("换算惯性矩", s.EquivInertia, ""),
        Entry("作用跨长", s.SpanLength, "cm"),
        Entry("弹性模量E", s.ElasticModulusE, "N/cm2"),
        Entry("钢轨截面积F", s.RailAreaF, "cm2"),
        Entry("2EF", 2 * s.ElasticModulusE * s.RailAreaF, "N"),
        Entry("前方阻力PP", s.ResistanceP, "N/cm"),
        Entry("机车荷载P1", s.LocoLoadP1, "N/cm"),
        Entry("煤水车荷载P2", s.TenderLoadP2, "N/cm"),
        Entry("机车长L1", s.LocoLengthL1, "cm"),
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
        case StudyKind::None:
            break;
    }
    return "计算结果";
}

std::vector<ConstantEntry> RunConstants(const Session& session) {
    switch (session.lastStudy) {
        case StudyKind::SpanCount:
        case StudyKind::SpanLength:
        case StudyKind::BearingLayout:
            return ExpansionConstants(session.state);
        case StudyKind::ResistanceLaw:
            return ResistanceLawConstants(session.state);
        case StudyKind::Flexural:
            return FlexuralConstants(session.state);
        case StudyKind::None:
            break;
    }
    return {};
}

}  // namespace cwr::pdf
