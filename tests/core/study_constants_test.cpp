// The engineer's constants: the table covers every constant of each family,
// the checks refuse what a run cannot take, and every driver reads the
// session's constants, so a changed value changes exactly the lines it should.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "constants/constant_checks.h"
#include "flexural/flexural_study.h"
#include "report/number_format.h"
#include "studies/run_study.h"
#include "test_session.h"

namespace cwr {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const ConstantInfo& Info(ConstantFamily family, const std::string& name) {
    for (const ConstantInfo* info : ConstantsOf(family))
        if (name == info->name) return *info;
    ADD_FAILURE() << "no constant " << name;
    return ConstantTable().front();
}

struct StudyRun : TestSession {
    StudyConstants& c = session.constants;

    const std::vector<std::string>& Lines() const { return sink.Lines(); }
    void SpanCount(double totalLength, double spans) {
        s.TotalLength = totalLength;
        s.SpanCountList = Redim(1);
        s.SpanCountList[1] = spans;
        s.SpanCountCaseCount = 1;
        RunStudy(session, 1);
    }
    void BearingLayout(double totalLength) {
        s.LayoutSpanCount = 2;
        s.LayoutTotalLength = totalLength;
        s.BearingLayoutLabel = {"", "1", "2", "3"};
        s.BearingLayoutChosen = Redim(3);
        s.BearingLayoutChosen[1] = 1;
        RunStudy(session, 4);
    }
    // The first line that starts with the text, or "" when none does.
    std::string LineStarting(const std::string& start) const {
        for (const auto& line : Lines())
            if (line.rfind(start, 0) == 0) return line;
        return {};
    }
};

// The number after the label in a diagram line such as " 左延伸    L0= -2468.144  ...".
double NumberAfter(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    if (at == std::string::npos) return kNaN;
    return std::atof(line.c_str() + at + label.size());
}

TEST(ConstantTable, EveryMemberOfEveryGroupHasOneEntry) {
    const size_t groupSizes[] = {
        sizeof(StudyDefaults) / sizeof(double), sizeof(StudyDefaults) / sizeof(double),
        sizeof(ResistanceLawConstants) / sizeof(double), sizeof(FlexuralDefaults) / sizeof(double)};
    std::set<std::string> boxNames, options;
    for (size_t f = 0; f < ConstantFamilies().size(); ++f) {
        const FamilyInfo& family = ConstantFamilies()[f];
        SCOPED_TRACE(family.key);
        const auto constants = ConstantsOf(family.family);
        EXPECT_EQ(constants.size(), groupSizes[f]);
        std::set<std::string> familyOptions;
        // Distinct values through each accessor: no two entries share a member,
        // and writing one leaves every other constant as it was.
        for (size_t i = 0; i < constants.size(); ++i) {
            StudyConstants c;
            const StudyConstants before = c;
            SetConstant(c, *constants[i], 1000 + static_cast<double>(i));
            EXPECT_EQ(ConstantValue(c, *constants[i]), 1000 + static_cast<double>(i));
            for (const ConstantInfo& other : ConstantTable()) {
                if (&other == constants[i]) continue;
                EXPECT_EQ(ConstantValue(c, other), ConstantValue(before, other))
                    << constants[i]->name << " wrote " << other.name;
            }
            EXPECT_TRUE(familyOptions.insert(constants[i]->option).second) << constants[i]->option;
            EXPECT_TRUE(boxNames.insert(std::string(family.key) + constants[i]->name).second);
            EXPECT_NE(std::string(constants[i]->label), "");
        }
    }
}

TEST(ConstantChecks, DefaultsAreAllValid) {
    EXPECT_TRUE(CheckAllConstants(StudyConstants{}).empty());
}

TEST(ConstantChecks, RefusedAndAcceptedValues) {
    using F = ConstantFamily;
    using P = ConstantProblem;
    struct Case {
        F family;
        const char* name;
        double value;
        bool valid;
        P problem;
    };
    const Case cases[] = {
        {F::Span, "TempDiff", 0, false, P::NotPositive},
        {F::Span, "TempDiff", 40, true, {}},
        {F::Span, "ResistanceP", -68, false, P::NotPositive},
        {F::Span, "ResistanceP0", 0, false, P::NotPositive},
        {F::Span, "TwoEF", kNaN, false, P::NotANumber},
        {F::Span, "TwoEF", kInf, false, P::NotANumber},
        {F::Span, "BeamThermalStrain", 0, false, P::NotPositive},
        // strain x 2EF / (2 P0): 0.01 x 2.76e9 / 128 = 215625 cm is still scanned ...
        {F::Span, "BeamThermalStrain", 0.01, true, {}},
        // ... 0.1 gives 2156250 cm, a scan that seems to hang.
        {F::Span, "BeamThermalStrain", 0.1, false, P::ZoneTooLong},
        {F::BearingLayout, "BeamThermalStrain", 0.1, false, P::ZoneTooLong},
        {F::BearingLayout, "ResistanceP0", -1, false, P::NotPositive},
        {F::ResistanceLaw, "SpanCount", 0, false, P::NotPositive},
        {F::ResistanceLaw, "SpanCount", 2.5, false, P::NotWhole},
        {F::ResistanceLaw, "SpanCount", 1001, false, P::TooMany},
        {F::ResistanceLaw, "SpanCount", 1, true, {}},
        {F::ResistanceLaw, "SpanLength", 3200.5, false, P::NotWhole},
        // 5 spans: 200000 cm each is the longest bridge integrated.
        {F::ResistanceLaw, "SpanLength", 200000, true, {}},
        {F::ResistanceLaw, "SpanLength", 200001, false, P::BridgeTooLong},
        {F::ResistanceLaw, "LeftExtLength", 0, false, P::NotPositive},
        {F::ResistanceLaw, "LeftExtLength", 1000001, false, P::TooLong},
        // The rail's displacement leaves the resistance law 96829 cm into the
        // zone at the default 2EF; refused just beyond 1.8432 x sqrt(2EF).
        {F::ResistanceLaw, "LeftExtLength", 96833, true, {}},
        {F::ResistanceLaw, "LeftExtLength", 96834, false, P::LeftZoneTooLong},
        {F::ResistanceLaw, "TwoEF", -2.76e9, false, P::NotPositive},
        // A span's free elongation, strain x 3200 cm, up to 1000000 cm; 1e308
        // would make it infinite.
        {F::ResistanceLaw, "BeamThermalStrain", 312, true, {}},
        {F::ResistanceLaw, "BeamThermalStrain", 313, false, P::ElongationTooLong},
        {F::ResistanceLaw, "BeamThermalStrain", 1e308, false, P::ElongationTooLong},
        {F::Flexural, "BeamHeight", 0, false, P::NotPositive},
        // h q L^3 / (24 E I) is 2.4 cm at the defaults: 1600 cm at h = 1e6 cm,
        // beyond 1000000 cm at 1e9 cm; infinite at 1e308.
        {F::Flexural, "BeamHeight", 1e6, true, {}},
        {F::Flexural, "BeamHeight", 1e9, false, P::FlangeTooFar},
        {F::Flexural, "BeamHeight", 1e308, false, P::FlangeTooFar},
        // E I = 2.1e7 x I within 1e-300..1e300 (at I = 10 cm4 the flange moves 295000 cm).
        {F::Flexural, "EquivInertia", 10, true, {}},
        {F::Flexural, "EquivInertia", 1e-308, false, P::StiffnessOutOfRange},
        {F::Flexural, "EquivInertia", 1e295, false, P::StiffnessOutOfRange},
        // 2 E F = 4.2e7 x F up to 1e300.
        {F::Flexural, "RailAreaF", 1e290, true, {}},
        {F::Flexural, "RailAreaF", 1e300, false, P::RailProductTooLarge},
        {F::Flexural, "EquivInertia", -1, false, P::NotPositive},
        {F::Flexural, "ElasticModulusE", kNaN, false, P::NotANumber},
        {F::Flexural, "RailAreaF", 0, false, P::NotPositive},
        {F::Flexural, "ResistanceP", 0, false, P::NotPositive},
        {F::Flexural, "LocoLoadP1", 0, false, P::NotPositive},
        {F::Flexural, "TenderLoadP2", -43, false, P::NotPositive},
        {F::Flexural, "SpanLength", 100000, true, {}},
        {F::Flexural, "SpanLength", 100001, false, P::SpanTooLong},
        // The locomotive: none at all (the default), up to the whole span, not beyond.
        {F::Flexural, "LocoLengthL1", 0, true, {}},
        {F::Flexural, "LocoLengthL1", 1600, true, {}},
        {F::Flexural, "LocoLengthL1", 1600.5, false, P::LongerThanSpan},
        {F::Flexural, "LocoLengthL1", -1, false, P::Negative},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.name) + " = " + FormatCell(test.value));
        StudyConstants c;
        const ConstantInfo& info = Info(test.family, test.name);
        SetConstant(c, info, test.value);
        const auto issues = CheckConstants(c, test.family);
        if (test.valid) {
            EXPECT_TRUE(issues.empty());
            continue;
        }
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_EQ(issues[0].constant, &info);
        EXPECT_EQ(issues[0].problem, test.problem);
        EXPECT_FALSE(ProblemText(test.problem).empty());
        EXPECT_FALSE(ProblemTextZh(test.problem).empty());
        // Only the family of the constant is affected.
        for (const FamilyInfo& other : ConstantFamilies()) {
            if (other.family == test.family) continue;
            EXPECT_TRUE(CheckConstants(c, other.family).empty()) << other.key;
        }
    }
}

TEST(ConstantChecks, ARuleBetweenConstantsMarksOnlyTheBoxInFault) {
    // With P0 zero the zone rule on the strain cannot be judged: only P0 is named.
    StudyConstants c;
    c.span.ResistanceP0 = 0;
    c.span.BeamThermalStrain = 0.1;
    auto issues = CheckConstants(c, ConstantFamily::Span);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_STREQ(issues[0].constant->name, "ResistanceP0");

    // An invalid span says so itself; the locomotive is not measured against it.
    c = StudyConstants{};
    c.flexural.spanLength = -1600;
    issues = CheckConstants(c, ConstantFamily::Flexural);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_STREQ(issues[0].constant->name, "SpanLength");

    // Several faults are all reported, in table order.
    c = StudyConstants{};
    c.flexural.beamHeight = 0;
    c.flexural.locoLengthL1 = -5;
    issues = CheckConstants(c, ConstantFamily::Flexural);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_STREQ(issues[0].constant->name, "BeamHeight");
    EXPECT_STREQ(issues[1].constant->name, "LocoLengthL1");
}

TEST(ConstantFamilies, EachStudyReadsItsFamily) {
    EXPECT_EQ(FamilyOfStudy(StudyOfTab(1)), ConstantFamily::Span);
    EXPECT_EQ(FamilyOfStudy(StudyOfTab(2)), ConstantFamily::Span);
    EXPECT_EQ(FamilyOfStudy(StudyOfTab(3)), ConstantFamily::ResistanceLaw);
    EXPECT_EQ(FamilyOfStudy(StudyOfTab(4)), ConstantFamily::BearingLayout);
    EXPECT_EQ(FamilyOfStudy(StudyKind::Flexural), ConstantFamily::Flexural);
    EXPECT_EQ(StudyOfTab(0), StudyKind::None);
    EXPECT_FALSE(FamilyOfStudy(StudyKind::None).has_value());
}

TEST(SpanStudyConstants, TempDiffIsPrintedAndChangesNothingElse) {
    StudyRun standard, warmer;
    standard.SpanCount(16000, 3);
    warmer.c.span.TempDiff = 30;
    warmer.SpanCount(16000, 3);
    ASSERT_EQ(warmer.Lines().size(), standard.Lines().size());
    for (size_t i = 0; i < standard.Lines().size(); ++i) {
        if (i == 3) continue;
        EXPECT_EQ(warmer.Lines()[i], standard.Lines()[i]) << i;
    }
    EXPECT_EQ(warmer.Lines()[3].substr(0, 10), " 30       ");
    EXPECT_EQ(warmer.Lines()[3].substr(10), standard.Lines()[3].substr(10));
    EXPECT_EQ(warmer.s.TempDiff, 30);
}

TEST(SpanStudyConstants, ALowerEmbankmentResistanceLengthensTheLeftExtension) {
    StudyRun standard, softer;
    standard.SpanCount(16000, 3);
    softer.c.span.ResistanceP0 = 32;
    softer.SpanCount(16000, 3);
    const double before = NumberAfter(standard.LineStarting(" 左延伸"), "L0= -");
    const double after = NumberAfter(softer.LineStarting(" 左延伸"), "L0= -");
    EXPECT_NEAR(before, 2468.144, 5e-4);  // the reference run
    EXPECT_GT(after, before * 1.3);
    // The parameter line prints the value used: P0 is its fourth field.
    EXPECT_EQ(softer.Lines()[3],
              " 15       "
              " 16000        "
              " 68                "
              " 32                "
              " 2760000000    ");
    // The span-length study shares the group.
    StudyRun length;
    length.c.span.ResistanceP0 = 32;
    length.s.FixedSpanCount = 3;
    length.s.TotalLengthList = {0, 16000};
    length.s.TotalLengthCaseCount = 1;
    RunStudy(length.session, 2);
    EXPECT_EQ(length.LineStarting(" 左延伸"), softer.LineStarting(" 左延伸"));
}

TEST(BearingLayoutConstants, ItsOwnGroupNotTheSpanStudies) {
    StudyRun standard, changed;
    standard.BearingLayout(3200);
    changed.c.span.ResistanceP = 10;  // another family: no effect here
    changed.c.bearingLayout.TwoEF = 1.38e9;
    changed.BearingLayout(3200);
    ASSERT_FALSE(standard.Lines().empty());
    EXPECT_NE(changed.Lines()[3], standard.Lines()[3]);
    EXPECT_NE(changed.Lines()[3].find(" 68                "
                                      " 64                " +
                                      FormatPlain(1.38e9)),
              std::string::npos)
        << changed.Lines()[3];
    EXPECT_NE(changed.LineStarting(" 左延伸"), standard.LineStarting(" 左延伸"));
}

TEST(ResistanceLawConstants, TheBridgeOfTheSessionIsIntegrated) {
    StudyRun run;
    run.c.resistanceLaw.spanCount = 3;
    run.c.resistanceLaw.leftExtLength = 5000;
    run.c.resistanceLaw.spanLength = 2400;
    RunStudy(run.session, 3);
    const auto& lines = run.Lines();
    // A, B, a turning point and an end for each of three spans, E.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].substr(0, 26), "L0=-5000.000              ");
    EXPECT_EQ(lines[3].substr(0, 26), "L= +2400.000              ");
    EXPECT_EQ(lines[7].substr(0, 26), "L= +7200.000              ");
    EXPECT_EQ(lines[8].rfind("L01= +", 0), 0u);
    EXPECT_FALSE(run.session.nonConverged);
    EXPECT_EQ(run.s.ResistanceP0, 64);  // set with the study, replaced by the law
}

TEST(FlexuralConstants, DataBlockPrintsTheValuesUsed) {
    StudyRun run;
    FlexuralDefaults& f = run.c.flexural;
    f.beamHeight = 1200;
    f.railAreaF = 7.5;
    f.locoLengthL1 = 400;
    f.locoLoadP1 = 45;
    FlexuralStudy(run.session);
    const auto& lines = run.Lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3],
              " 1200     "
              " 240             "
              " 1230000            "
              " 1600              "
              " 315000000     ");
    EXPECT_EQ(lines[5],
              " 68       "
              " 45           "
              " 43                "
              " 400               ");
    // The rail force follows the data: 26350 N against 27676 N with the defaults.
    EXPECT_FALSE(run.session.nonConverged);
    EXPECT_NEAR(run.s.CaseRailForce[1], 26350, 1);
}

TEST(FlexuralConstants, DefaultsAgainGiveTheDefaultReport) {
    StudyRun fresh, reused;
    FlexuralStudy(fresh.session);
    reused.c.flexural.spanLength = 3200;
    reused.c.flexural.locoLengthL1 = 800;
    FlexuralStudy(reused.session);
    const auto changed = reused.Lines();
    EXPECT_NE(changed, fresh.Lines());
    reused.c = StudyConstants{};
    FlexuralStudy(reused.session);
    EXPECT_EQ(reused.Lines(), fresh.Lines());
}

}  // namespace
}  // namespace cwr
