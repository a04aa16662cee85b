/*
 * Translates the English texts that the project reader and checks produce into Chinese by looking
 * them up in fixed tables of English–Chinese pairs. ChineseExpected tries four things in order: an
 * exact entry, an entry followed by " within lo..hi", a prefix that ends in a whole number, and
 * regular-expression rewrites that carry counts across. A text that matches none of these comes
 * back unchanged. HasChineseExpected, ChineseFileError and the limit-profile lookups all build on
 * the same tables, so a new English text needs its pair added to the right table. The tables are
 * constant, and no call changes any state.
 */
#include "interaction/io/messages.h"

#include <cctype>
#include <regex>

#include "interaction/io/field_table.h"

namespace cwr::interaction {
namespace {

// One English text and its Chinese. Find compares whole strings, so the English must match the
// produced text byte for byte, spacing and quotes included.
struct Entry {
    const char* english;
    const char* chinese;
};

// What the reader and the checks expected, as FieldRule::expected and the
// refusals word it.
const Entry kExpected[] = {
    // The numbers of the field table.
    {"a modulus > 0 in MPa", "大于 0 的弹性模量 (MPa)"},
    {"an expansion coefficient 0..1e-3 per K", "0..1e-3 的线膨胀系数 (1/K)"},
    {"a force >= 0 in kN/m", "不小于 0 的力 (kN/m)"},
    {"a force >= 0 in kN", "不小于 0 的力 (kN)"},
    {"a force > 0 in N", "大于 0 的力 (N)"},
    {"a force >= 0 in kN per m of track", "不小于 0 的力 (kN, 每米线路)"},
    {"a stress > 0 in MPa", "大于 0 的应力 (MPa)"},
    {"a displacement > 0 in mm", "大于 0 的位移 (mm)"},
    {"a stiffness > 0 in kN/mm per m of track", "大于 0 的刚度 (kN/mm, 每米线路)"},
    {"a stiffness > 0 in kN/mm or \"rigid\"", "大于 0 的刚度 (kN/mm) 或 \"rigid\" (刚性)"},
    {"a classification factor 0.1..10", "0.1..10 的荷载分类系数"},
    {"a cooling of -200..0 K", "-200..0 K 的降温"},
    {"a warming of 0..200 K", "0..200 K 的升温"},
    {"a distance of 0..5 m", "0..5 m 的距离"},
    {"a distance of 0..50 m", "0..50 m 的距离"},
    {"a friction coefficient 0..1", "0..1 的摩擦系数"},
    {"a gap of 0.001..2 m", "0.001..2 m 的梁缝"},
    {"a gap of 0..2 m (0: decks touch)", "0..2 m 的梁缝 (0: 梁端相接)"},
    {"a text without NUL bytes", "不含 NUL 字节的文本"},
    {"a text without control characters", "不含控制字符的文本"},
    {"a key given once (it is given twice)", "只出现一次的键 (此键出现了两次)"},
    {"a number a double can hold", "双精度数能表示的数值"},
    {"train head positions x in m", "车头位置 x 的列表 (m)"},
    {"a length of 1..10000 m", "1..10000 m 的长度"},
    {"a line load >= 0 in kN/m", "不小于 0 的均布荷载 (kN/m)"},
    {"a point load >= 0 in kN", "不小于 0 的集中荷载 (kN)"},
    {"a list of spans of 0.5..500 m", "跨度的列表, 每跨 0.5..500 m"},
    {"two overhangs of 0..50 m", "两端悬出长度, 各 0..50 m"},
    {"positions x in m", "位置 x 的列表 (m)"},
    {"a position within the train, m", "列车范围内的位置 (m)"},
    {"a resistance > 0 in kN/m", "大于 0 的阻力 (kN/m)"},
    {"a resistance of 1e-5..1e13 N/cm", "1e-5..1e13 N/cm 的阻力"},
    {"a resistance of 1e-6..1e12 kN/m", "1e-6..1e12 kN/m 的阻力"},
    {"a second moment > 0 in cm4 (all rails of the track)", "大于 0 的惯性矩 (cm4, 全部钢轨)"},
    {"a second moment > 0 in m4", "大于 0 的惯性矩 (m4)"},
    {"an area > 0 in cm2 (all rails of the track)", "大于 0 的面积 (cm2, 全部钢轨)"},
    {"an area > 0 in m2", "大于 0 的面积 (m2)"},
    {"a slip > 0 in mm", "大于 0 的位移 (mm)"},
    {"a slip of 1e-6..1 mm", "1e-6..1 mm 的位移"},
    {"a slip of 1e-6..1000 mm", "1e-6..1000 mm 的位移"},
    {"a spacing of 0.1..10 m", "0.1..10 m 的间距"},
    {"a step of 0.01..1000 m", "0.01..1000 m 的步长"},
    {"a train length of 0.1..5000 m", "0.1..5000 m 的列车长度"},
    {"a train length of 10..5000 m", "10..5000 m 的列车长度"},
    {"a vertical reaction >= 0 in kN", "不小于 0 的竖向反力 (kN)"},
    {"a gap of 0..1000 mm", "0..1000 mm 的间隙"},
    {"a displacement of 1e-6..10000 mm", "1e-6..10000 mm 的位移"},
    {"a force of 1e-6..1e12 kN", "1e-6..1e12 kN 的力"},
    {"a list of at most 1000 [displacement mm, force kN] pairs",
     "至多 1000 个 [位移 mm, 力 kN] 点对的列表"},
    {"a whole number 0..30", "0..30 的整数"},
    {"a whole number 0..64 (0: all cores)", "0..64 的整数 (0: 全部处理器核)"},
    {"a whole number 1..1000", "1..1000 的整数"},
    {"a whole number 1..100000", "1..100000 的整数"},
    // The refusals of the reader and the checks.
    {"well-formed JSON", "格式正确的 JSON"},
    {"well-formed JSON with numbers a double can hold", "格式正确的 JSON, 数值在双精度范围内"},
    {"\"cwr-bridge-interaction\"", "\"cwr-bridge-interaction\" (本程序的工程文件)"},
    {"version 1 (a whole number)", "版本 1 (整数)"},
    {"an object", "一个对象 {...}"},
    {"this key (it is missing)", "此键 (文件中缺少)"},
    {"a text", "一段文字 \"...\""},
    {"no such key here", "此处没有这个键"},
    {"a list of decks", "梁的列表"},
    {"one \"fixed\" or \"movable\" per bearing line (spans + 1)",
     "每条支座线一个 \"fixed\" (固定) 或 \"movable\" (活动), 共跨数 + 1 个"},
    {"a position between the fixed rail ends", "钢轨两固定端之间的位置"},
    {"\"bar\" (the axial deck model has no rail beam)", "\"bar\" (杆; 轴向梁模型没有钢轨梁)"},
    {"\"beam\" or \"bar\"", "\"beam\" (梁) 或 \"bar\" (杆)"},
    {"\"axial\" or \"vertical-plane\"", "\"axial\" (轴向) 或 \"vertical-plane\" (竖平面)"},
    {kAnalysisGroupsExpected,
     "由 \"temperature\" (温度)、\"vertical\" (竖向荷载)、\"braking\" (制动)、\"traction\" (牵引)、"
     "\"combined\" (组合)、\"rail_break\" (断轨) 组成的列表, 每项至多一次"},
    {"\"bilinear\", \"table\", \"constant\" or \"r-delta\"",
     "\"bilinear\" (双线性), \"table\" (折线), \"constant\" (常阻力) 或 \"r-delta\" (非线性阻力)"},
    {"a list of [slip mm, resistance kN/m] pairs", "[位移 mm, 阻力 kN/m] 点对的列表"},
    {"at least one point (slip, resistance)", "至少一个点 (位移, 阻力)"},
    {"a first point with slip > 0 and resistance > 0", "第一点的位移与阻力均大于 0"},
    {"slips in ascending order", "位移逐点增大"},
    {"resistances that do not fall", "阻力逐点不减小"},
    {"no segment steeper than the first", "没有比第一段更陡的线段"},
    {"\"LM71\", \"SW/0\", \"ZK\" or \"user\"",
     "\"LM71\", \"SW/0\", \"ZK\" (中国铁路标准活载) 或 \"user\" (自定义)"},
    {"a list of [displacement mm, force kN] pairs", "[位移 mm, 力 kN] 点对的列表"},
    {"\"elastic-plastic\" or \"elastic\"",
     "\"elastic-plastic\" (弹塑性, 卸载后留有残余位移) 或 \"elastic\" (弹性)"},
    {"a list of end springs", "桥台背墙弹簧的列表"},
    {"\"left\" or \"right\"", "\"left\" (左桥台) 或 \"right\" (右桥台)"},
    {"\"compression\" or \"both\"", "\"compression\" (仅受压) 或 \"both\" (拉压)"},
    {"no gap where the end is tied (\"acts\": \"both\")", "拉压连接 (\"acts\": \"both\") 不设间隙"},
    {"a list of load parts", "荷载段的列表"},
    {"a list of trains", "列车的列表 (至少一列)"},
    {"either \"train\" or \"trains\", not both",
     "\"train\" (一列列车) 或 \"trains\" (多列列车), 不可同时给出"},
    {"a list of 1 to 8 tracks", "1 至 8 条线路的列表"},
    {"either \"tracks\" or the top-level \"rail\", \"track\" and \"expansion_devices_m\", not "
     "both",
     "\"tracks\" (多线) 或顶层的 \"rail\"、\"track\" 与 \"expansion_devices_m\" (单线), "
     "不可同时给出"},
    {"a deck name, not empty and unlike the other decks' names", "非空且与其他梁不同的梁名称"},
    {"a fixed bearing, friction of the movable bearings or a back wall (expansion devices cut "
     "the rails on both sides of this deck, so nothing else holds it lengthwise)",
     "固定支座、活动支座摩阻或桥台背墙 (此梁两侧的钢轨均被伸缩调节器断开, 纵向别无约束)"},
    {"a support name, not empty and unlike the other supports' names",
     "非空且与其他墩台不同的墩台名称"},
    {"a track name, not empty and unlike the other tracks' names",
     "非空且与其他线路不同的线路名称"},
    {"a position after from_m, m", "from_m 之后的位置 (m)"},
    {"\"en1991-2-ballasted\", \"en1991-2-ballastless\", \"uic774-3\" or \"user\"",
     "\"en1991-2-ballasted\", \"en1991-2-ballastless\", \"uic774-3\" 或 \"user\" (自定义)"},
};

// Texts that end in a number: the English prefix, then the Chinese around it.
struct Pattern {
    // The English up to and including the separator before the number; NumberAfter requires
    // everything after it to be digits, so "one support per bearing line: 4" gives "每条支座线一个墩台, 共 4
    // 个".
    const char* english;  // up to the number
    const char* before;
    const char* after;
};

// Tried only after the exact and ranged lookups, so an exact kExpected entry that begins with the
// same prefix takes precedence.
const Pattern kPatterns[] = {
    {"one support per bearing line: ", "每条支座线一个墩台, 共 ", " 个"},
};

// The refusals of a model or an analysis too large, with their counts.
struct Rewrite {
    // std::regex_match requires the whole text to match, so a pattern must cover every character
    // the size checks write, including the parenthesised counts; the English in the checks and
    // here must change together.
    const char* english;  // a regular expression
    // std::regex_replace puts the first and second captured groups where $1 and $2 stand, so the
    // counts the check wrote reappear unchanged in the Chinese.
    const char* chinese;  // with $1, $2 for its groups
};
// Tried last, after the patterns, and in table order; the first rewrite whose pattern matches the
// whole text is used.
const Rewrite kRewrites[] = {
    {R"(a spacing that keeps the model within (\S+) seats \(this one makes (\S+)\))",
     "使模型不超过 $1 个轨枕节点的间距 (此项目为 $2 个)"},
    {R"(a step that keeps the analysis within (\S+) solves \(this one asks for (\S+): .*\))",
     "使分析不超过 $1 次求解的车头步长 (此项目需 $2 次)"},
    {R"(fewer positions, to keep the analysis within (\S+) solves \(these ask for (\S+)\))",
     "更少的车头位置, 使分析不超过 $1 次求解 (此列表需 $2 次)"},
    {R"(settings that keep the work within (\S+) \(solves x load increments x unknowns; this one asks for (\S+)\))",
     "使计算量 (求解次数 × 荷载增量步 × 未知量) 不超过 $1 的设置 (此项目为 $2)"},
    {R"(no deeper nesting \(a project file nests no deeper than (\S+) levels\))",
     "不更深的嵌套 (工程文件至多嵌套 $1 层)"},
};

// Keyed by a built-in limit profile's key, not by its display name.
const Entry kLimitNames[] = {
    {"en1991-2-ballasted", "EN 1991-2 有砟轨道"},
    {"en1991-2-ballastless", "EN 1991-2 无砟轨道"},
    {"uic774-3", "UIC 774-3 线桥相互作用"},
    {"user", "自定义"},
};

// Keyed by a profile's source text exactly as the profile gives it; any other source falls through
// unchanged.
const Entry kLimitSources[] = {
    {"EN 1991-2:2003 6.5.4.5, ballasted track, UIC 60, R >= 1500 m",
     "EN 1991-2:2003 6.5.4.5, 有砟轨道, UIC 60 钢轨, 曲线半径 R ≥ 1500 m"},
    {"EN 1991-2:2003 6.5.4.5 stress values applied to ballastless track (to be confirmed by the "
     "track authority)",
     "EN 1991-2:2003 6.5.4.5 的应力限值用于无砟轨道 (须经线路主管部门确认)"},
    {"railway leaflet on track-bridge interaction, 2001: 72 / 92 MPa",
     "铁路线桥相互作用规程, 2001: 72 / 92 MPa"},
};

// A linear scan returning the first entry whose English equals the text, or nullptr when none
// does; a repeated English later in a table is never reached.
template <size_t N>
const char* Find(const Entry (&table)[N], const std::string& english) {
    for (const Entry& e : table)
        if (english == e.english) return e.chinese;
    return nullptr;
}

// The number after a pattern's prefix, or empty when the text is not the pattern's.
std::string NumberAfter(const std::string& text, const std::string& prefix) {
    // Rejects a text without the prefix and a text that is only the prefix, so an empty number
    // never yields "共  个"; compare on a shorter text just reports a difference.
    if (text.compare(0, prefix.size(), prefix) != 0 || text.size() == prefix.size()) return "";
    const std::string rest = text.substr(prefix.size());
    // Only ASCII digits count: "...: 4.5" or "...: -1" returns empty, and the text then goes on to
    // the rewrites.
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c))) return "";
    return rest;
}

}  // namespace

// True exactly when translation changed the text, which covers exact, ranged, numbered and
// rewritten texts alike.
bool HasChineseExpected(const std::string& expected) {
    return ChineseExpected(expected) != expected;
}

std::string ChineseExpected(const std::string& expected) {
    // The common case: a FieldRule's expected text or a refusal given verbatim.
    if (const char* chinese = Find(kExpected, expected)) return chinese;
    // A rule's text with its range after it.
    static const std::regex ranged(R"((.+) within (\S+\.\.\S+))");
    // The greedy (.+) takes everything up to the last " within ", and the range must be one token
    // holding "..": "a force >= 0 in kN within 0..500" gives "不小于 0 的力 (kN), 范围 0..500". The first
    // part must itself be an exact entry.
    if (std::smatch m; std::regex_match(expected, m, ranged))
        if (const char* chinese = Find(kExpected, m[1].str()))
            return std::string(chinese) + ", 范围 " + m[2].str();
    // With one pattern this is a single prefix test; a text with the prefix but a non-numeric rest
    // goes on to the rewrites.
    for (const Pattern& p : kPatterns)
        if (const std::string n = NumberAfter(expected, p.english); !n.empty())
            return p.before + n + p.after;
    // Each rewrite's expression is built from its table text inside the loop, unlike the static
    // ranged expression above.
    for (const Rewrite& r : kRewrites) {
        const std::regex english(r.english);
        // The replacement runs with the same expression, so the whole matched text becomes the
        // Chinese template filled with the groups.
        if (std::regex_match(expected, english))
            return std::regex_replace(expected, english, r.chinese);
    }
    // A text no table knows stays in English; HasChineseExpected reads this as the Chinese being
    // absent.
    return expected;
}

std::string ChineseFileError(const ProjectFileError& error) {
    return "第 " + std::to_string(error.line) + " 行: " + (error.key.empty() ? "/" : error.key) +
           ": 应为 " + ChineseExpected(error.expected);
}

std::string ChineseLimitName(const std::string& key) {
    const char* chinese = Find(kLimitNames, key);
    // An unknown key, such as a profile name the file gives itself, is shown as it stands.
    return chinese ? chinese : key;
}

std::string ChineseLimitSource(const std::string& source) {
    const char* chinese = Find(kLimitSources, source);
    // An unknown source, such as one the file writes itself, is shown in its own words.
    return chinese ? chinese : source;
}

}  // namespace cwr::interaction
