// The Chinese of the project file's refusals and of the limit profiles: every
// expected text of the field table and every refusal the reader and the checks
// give has its Chinese, so that the desktop program never shows the English.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "interaction/io/field_table.h"
#include "interaction/io/messages.h"
#include "interaction/io/project_checks.h"
#include "interaction/model/limit_profiles.h"

namespace cwr::interaction {
namespace {

// Templated on the table's object type so that one helper serves every field table; a failure
// names the row's key and its English expected text.
template <class T>
void ExpectChineseRows(const FieldTable<T>& table) {
    for (const auto& row : table)
        EXPECT_TRUE(HasChineseExpected(row.rule.expected))
            << row.rule.key << ": " << row.rule.expected;
}

// The refusals of a project too large keep their counts in Chinese.
TEST(Messages, ALimitsRefusalKeepsItsCounts) {
    // Each English refusal is paired with its full Chinese text; the counts (100000, 200249, 64)
    // and ranges sit inside the English, so ChineseExpected must carry those numbers into the
    // Chinese instead of matching a fixed sentence.
    const struct {
        const char* english;
        const char* chinese;
    } cases[] = {
        {"a spacing that keeps the model within 100000 seats (this one makes 200249)",
         "使模型不超过 100000 个轨枕节点的间距 (此项目为 200249 个)"},
        {"a step that keeps the analysis within 100000 solves (this one asks for 259693: trains "
         "x positions x directions x braking/traction x seasons)",
         "使分析不超过 100000 次求解的车头步长 (此项目需 259693 次)"},
        {"no deeper nesting (a project file nests no deeper than 64 levels)",
         "不更深的嵌套 (工程文件至多嵌套 64 层)"},
        // A value refused for its size keeps the range it was refused against.
        {"a modulus > 0 in MPa within 1..1e7", "大于 0 的弹性模量 (MPa), 范围 1..1e7"},
        {"a stiffness > 0 in kN/mm or \"rigid\" within 0.001..1e9",
         "大于 0 的刚度 (kN/mm) 或 \"rigid\" (刚性), 范围 0.001..1e9"},
    };
    // Whole-string equality, so a dropped count or a changed separator fails as surely as a
    // missing translation.
    for (const auto& c : cases) EXPECT_EQ(ChineseExpected(c.english), c.chinese);
}

// Every field table is walked row by row, and then the rule constants that stand outside the
// tables.
TEST(Messages, EveryNumberOfTheFileHasItsChinese) {
    ExpectChineseRows(ProjectFields());
    ExpectChineseRows(RailFields());
    ExpectChineseRows(SeatSpringFields());
    ExpectChineseRows(DeckFields());
    ExpectChineseRows(LoadFields());
    ExpectChineseRows(TrainFields());
    ExpectChineseRows(LimitFields());
    ExpectChineseRows(SettingFields());
    using namespace rule;
    // This list of rules is written by hand, so a new rule constant is only checked once it is
    // added here.
    for (const FieldRule* f :
         {&kSpan, &kOverhang, &kFrictionForce, &kFrictionCoefficient, &kFrictionReaction,
          &kSupportStiffness, &kDevicePosition, &kPlastic, &kU0, &kConstantResistance, &kConstantU0,
          &kRDeltaU0, &kTablePointSlip, &kTablePointResistance, &kUserTrainLength, &kPointLoad,
          &kLineLoad, &kPartPosition})
        EXPECT_TRUE(HasChineseExpected(f->expected)) << f->key << ": " << f->expected;
}

// Read in binary mode so the text keeps its bytes exactly; the replacements below match "\n"
// sequences and would miss if line ends were translated.
std::string Example() {
    std::ifstream in(CWR_EXAMPLES_DIR "/single-span-24m.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the first occurrence is replaced. If the text is absent, a failure is recorded and the file
// comes back unchanged, so the ASSERT_FALSE on reading it then fails as well.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Files broken in one place each, refused by the reader with each kind of refusal.
TEST(Messages, EveryRefusalOfTheReaderHasItsChinese) {
    const std::string good = Example();
    // Each case breaks the good file in one place; chinese is a fragment that must occur somewhere
    // in the translated refusal, not the whole message.
    const struct {
        std::string from, to;
        const char* chinese;  // part of the Chinese text
    } cases[] = {
        {"\"version\": 1,", "\"version\": 1", "格式正确的 JSON"},
        {"\"version\": 1,", "\"version\": 1e999,", "双精度"},
        {"cwr-bridge-interaction", "other", "本程序的工程文件"},
        {"\"version\": 1", "\"version\": 2", "版本 1"},
        {"\"title\": \"单跨 24 m 简支梁, 有砟轨道\"", "\"title\": 3", "一段文字"},
        {"\"title\"", "\"titel\"", "此处没有这个键"},
        {"\"rail\": {", "\"rail\": 1, \"x\": {", "一个对象"},
        {"\"spans_m\": [24.0],", "\"spans_m\": [2000],", "跨度的列表"},
        {"\"spans_m\": [24.0],", "", "此键 (文件中缺少)"},
        {"\"decks\": [", "\"decks\": 1, \"d\": [", "梁的列表"},
        {"\"movable\"]", "\"sliding\"]", "共跨数 + 1 个"},
        {"\"rigid\"},\n    {\"name\": \"A1\", \"stiffness_kN_per_mm\": \"rigid\"}", "\"rigid\"}",
         "共 2 个"},
        {"\"rigid\"}\n  ]", "\"soft\"}\n  ]", "刚性"},
        {"\"type\": \"bilinear\", \"plastic_kN_per_m\": 20",
         "\"type\": \"linear\", \"plastic_kN_per_m\": 20", "双线性"},
        {"\"type\": \"bilinear\", \"plastic_kN_per_m\": 20, \"u0_mm\": 2",
         "\"type\": \"table\", \"points_mm_kN_per_m\": [[1, 5], [0.5, 8]]", "位移逐点增大"},
        {"\"type\": \"bilinear\", \"plastic_kN_per_m\": 20, \"u0_mm\": 2",
         "\"type\": \"table\", \"points_mm_kN_per_m\": [1, 5]", "点对的列表"},
        {"\"model\": \"LM71\"", "\"model\": \"UIC\"", "\"user\" (自定义)"},
        {"\"model\": \"LM71\", \"alpha\": 1.33, \"length_m\": 300",
         "\"model\": \"user\", \"length_m\": 300, \"parts\": []", "荷载段的列表"},
        {"\"train\": {", "\"trains\": [], \"train\": {", "不可同时给出"},
        {"\"train\": {\"model\": \"LM71\", \"alpha\": 1.33, \"length_m\": 300}", "\"trains\": []",
         "列车的列表"},
        {"\"en1991-2-ballasted\"", "\"en1991\"", "\"user\" (自定义)"},
        {"\"limits\"", "\"analysis\": {\"deck_model\": \"plane\"}, \"limits\"", "竖平面"},
        {"\"limits\"",
         "\"analysis\": {\"deck_model\": \"axial\", \"rail_model\": \"beam\"}, \"limits\"",
         "轴向梁模型没有钢轨梁"},
    };
    for (const auto& c : cases) {
        // Several cases share the same `from`, so the replacement text is what tells their
        // failures apart.
        SCOPED_TRACE(c.to);
        Project p;
        ProjectFileError error;
        // Each broken file must be refused, or the checks on error below would read an empty
        // refusal.
        ASSERT_FALSE(ReadProject(Replaced(good, c.from, c.to), p, error));
        EXPECT_TRUE(HasChineseExpected(error.expected)) << error.Text();
        const std::string chinese = ChineseFileError(error);
        // rfind at position 0 is a prefix test: the Chinese message must begin with the refusal's
        // own line number, as "第 <line> 行: ".
        EXPECT_EQ(chinese.rfind("第 " + std::to_string(error.line) + " 行: ", 0), 0u) << chinese;
        // The Chinese message must also carry the separator that introduces the expected part.
        EXPECT_NE(chinese.find(": 应为 "), std::string::npos) << chinese;
        EXPECT_NE(chinese.find(c.chinese), std::string::npos) << chinese << " / " << error.Text();
    }
}

// Four changes are made to a project the reader accepted, and CheckProject must report exactly
// four issues, each with a Chinese expected text.
TEST(Messages, TheChecksOnAProjectHaveTheirChinese) {
    Project p;
    ProjectFileError error;
    ASSERT_TRUE(ReadProject(Example(), p, error)) << error.Text();
    p.decks[0].fixed.push_back(true);
    p.supports.pop_back();
    p.expansionDevices = {-1e4};
    p.settings.verticalPlane = false;
    p.settings.railBeam = true;
    const auto issues = CheckProject(p);
    ASSERT_EQ(issues.size(), 4u);
    for (const auto& issue : issues)
        EXPECT_TRUE(HasChineseExpected(issue.expected)) << issue.expected;
    // The count after the colon is carried into the Chinese sentence, as in the file's refusals.
    EXPECT_EQ(ChineseExpected("one support per bearing line: 12"), "每条支座线一个墩台, 共 12 个");
}

// Texts the table does not know come back unchanged; the support sentence is only translated when
// a whole number follows its colon, so an empty or malformed count is left as it is.
TEST(Messages, ATextTheTableLacksStaysAsItIs) {
    for (const char* text :
         {"a colour", "", "one support per bearing line: ", "one support per bearing line: 1x"})
        EXPECT_EQ(ChineseExpected(text), text);
}

// Every built-in profile key must load, and both its name and its source must translate to
// something other than themselves.
TEST(Messages, BuiltInLimitProfilesHaveChineseNamesAndSources) {
    for (const auto& key : BuiltInLimitProfileKeys()) {
        LimitProfile l;
        ASSERT_TRUE(BuiltInLimitProfile(key, l));
        EXPECT_NE(ChineseLimitName(key), key);
        EXPECT_NE(ChineseLimitSource(l.source), l.source) << l.source;
    }
    // "user" has a fixed Chinese name, while a source the table does not know is returned as the
    // engineer wrote it.
    EXPECT_EQ(ChineseLimitName("user"), "自定义");
    EXPECT_EQ(ChineseLimitSource("Bauvorschrift 12"), "Bauvorschrift 12") << "the engineer's own";
}

}  // namespace
}  // namespace cwr::interaction
