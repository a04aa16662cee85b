/*
 * Holds the range checks, the text that names a refused value's range, and the rows of every table
 * and the list-item rules declared in the header. Each table function builds its rows once, in a
 * function-local static, from the Required, Optional and Whole builders, then returns the same
 * vector on every call. A row pairs a FieldRule with a pointer to a double member or, after a
 * nullptr, to an int member. Holds checks a number as the file writes it. HoldsSi first turns an
 * SI value back into the file's unit and gives the bounds a relative slack.
 */
#include "interaction/io/field_table.h"

#include <cmath>
#include <cstdio>

namespace cwr::interaction {

namespace {

bool Within(const FieldRule& f, double v, double slack) {
    if (!std::isfinite(v)) return false;
    if (f.whole && v != std::floor(v)) return false;
    // A strict lower bound gets no slack, and the negated comparison makes the check fail when v
    // equals lo.
    if (f.aboveLo ? !(v > f.lo) : v < f.lo - slack * std::fabs(f.lo)) return false;
    return v <= f.hi + slack * std::fabs(f.hi);
}

// A bound as the rules' texts write them: 1e7, 0.001, 1e-6.
std::string BoundText(double v) {
    // %g keeps six significant digits and prints exponents such as "1e+07" or "1e-06", which the
    // lines below shorten.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    std::string s = text;
    const size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string exponent = s.substr(e + 1);
    const bool negative = exponent[0] == '-';
    // Drops the sign and leading zeros of the exponent. "1e+07" becomes "1e7" and "1e-06" becomes
    // "1e-6". A plain "0.001" was already returned above.
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    return s.substr(0, e) + "e" + (negative ? "-" : "") + exponent;
}

}  // namespace

std::string RangeExpected(const FieldRule& f) {
    const std::string text = f.expected;
    // Only texts that give a sign, with ">" or ">=", get bounds appended. "a modulus > 0 in MPa"
    // becomes "a modulus > 0 in MPa within 1..1e7". "a length of 1..10000 m" is returned as it
    // stands.
    if (text.find('>') == std::string::npos) return text;  // a range or a value of its own
    return text + " within " + BoundText(f.lo) + ".." + BoundText(f.hi);
}

// Uses the bounds exactly, with no slack.
bool FieldRule::Holds(double v) const {
    return Within(*this, v, 0);
}

// ToFile divides by scale, so a modulus of 2.1e11 Pa with scale 1e6 is checked as 210000. Against
// hi = 1e7, the slack lets values up to 1e7 + 0.01 pass.
bool FieldRule::HoldsSi(double si) const {
    // The file's units turned into SI lose the last bit now and then: a value
    // on a bound of the range stays inside it.
    return Within(*this, ToFile(si), 1e-9);
}

namespace {

// Row builders: a number that must be given, one that may be left out, and a
// whole number.
constexpr FieldRule Required(const char* key, double scale, double lo, double hi,
                             const char* expected, const char* unit, const char* label,
                             const char* widget = "", const char* tooltip = "") {
    // FieldRule's members run tooltip then widget, so the builder's last two arguments are placed
    // in swapped order. Required sets optional, whole and aboveLo false, so lower bounds are
    // inclusive.
    return {key, scale, lo, hi, false, false, false, expected, unit, label, tooltip, widget};
}
constexpr FieldRule Optional(const char* key, double scale, double lo, double hi,
                             const char* expected, const char* unit, const char* label,
                             const char* widget = "", const char* tooltip = "") {
    // Same as Required except optional is true. ReadFields then skips the row when the file lacks
    // its key, and the object's value stays.
    return {key, scale, lo, hi, true, false, false, expected, unit, label, tooltip, widget};
}
constexpr FieldRule Whole(const char* key, double lo, double hi, const char* expected,
                          const char* label) {
    // Whole rules always have scale 1, so ToFile leaves the value as it is and the whole-number
    // test sees the stored integer. These rules are optional and have no unit, tooltip or widget.
    return {key, 1, lo, hi, true, true, false, expected, "", label, "", ""};
}

// These texts are shared by several rows. All but kExpansion contain ">", so RangeExpected appends
// each row's own bounds to them.
const char* const kModulus = "a modulus > 0 in MPa";
const char* const kExpansion = "an expansion coefficient 0..1e-3 per K";
const char* const kForcePerMetre = "a force >= 0 in kN/m";
const char* const kForce = "a force >= 0 in kN";
const char* const kStress = "a stress > 0 in MPa";
const char* const kDisplacement = "a displacement > 0 in mm";
const char* const kSeatStiffness = "a stiffness > 0 in kN/mm per m of track";

}  // namespace

const FieldTable<Project>& ProjectFields() {
    using P = Project;
    // The function-local static is built on the first call. The returned reference stays valid for
    // the rest of the program, and FieldOf and the template readers walk this same vector.
    static const FieldTable<P> rows{
        {Optional("embankment_left_m", 1, 1, 10000, "a length of 1..10000 m", "m", "左侧路基长度",
                  "embankmentLeft"),
         &P::embankmentLeft},
        {Optional("embankment_right_m", 1, 1, 10000, "a length of 1..10000 m", "m", "右侧路基长度",
                  "embankmentRight"),
         &P::embankmentRight},
        {Optional("joint_gap_m", 1, 0, 2, "a gap of 0..2 m (0: decks touch)", "m", "梁缝",
                  "jointGap"),
         &P::jointGap},
    };
    return rows;
}

const FieldTable<RailSection>& RailFields() {
    using R = RailSection;
    // The scales turn the file's units into SI. 60 cm² × 1e-4 gives 0.006 m². 3000 cm⁴ × 1e-8
    // gives 3e-5 m⁴.
    static const FieldTable<R> rows{
        {Optional("area_cm2", 1e-4, 1e-3, 1e5, "an area > 0 in cm2 (all rails of the track)", "cm²",
                  "钢轨面积(全部钢轨)", "railArea"),
         &R::area},
        {Optional("E_MPa", 1e6, 1, 1e7, kModulus, "MPa", "钢轨弹性模量", "railE"), &R::youngs},
        {Optional("alpha_per_K", 1, 0, 1e-3, kExpansion, "1/K", "钢轨线膨胀系数", "railAlpha"),
         &R::alpha},
        {Optional("I_cm4", 1e-8, 1e-3, 1e7, "a second moment > 0 in cm4 (all rails of the track)",
                  "cm⁴", "钢轨惯性矩(全部钢轨)", "railInertia"),
         &R::inertia},
        {Optional("e_rail_m", 1, 0, 5, "a distance of 0..5 m", "m", "钢轨形心高出滑移面 e_r",
                  "railOffset"),
         &R::eRail},
    };
    return rows;
}

const FieldTable<SeatSprings>& SeatSpringFields() {
    using S = SeatSprings;
    // 1 kN/mm per m of track is 1e3 N / 1e-3 m / m, which gives the scale of 1e6 N/m².
    static const FieldTable<S> rows{
        {Optional("compression_kN_per_mm_per_m", 1e6, 1e-6, 1e9, kSeatStiffness, "kN/mm/m",
                  "轨下垂向刚度(受压)", "seatCompression"),
         &S::compression},
        {Optional("uplift_kN_per_mm_per_m", 1e6, 1e-6, 1e9, kSeatStiffness, "kN/mm/m",
                  "轨下垂向刚度(上拔)", "seatUplift"),
         &S::uplift},
        {Optional("clamp_kN_per_m", 1e3, 0, 1e6, "a force >= 0 in kN per m of track", "kN/m",
                  "扣件扣压力", "seatClamp"),
         &S::clamp},
    };
    return rows;
}

const FieldTable<Deck>& DeckFields() {
    using D = Deck;
    // The first three rows are required, so ReadFields asks for them even when the file leaves
    // them out. The deck rows give no widget or tooltip.
    static const FieldTable<D> rows{
        {Required("E_MPa", 1e6, 1, 1e7, kModulus, "MPa", "E"), &D::youngs},
        {Required("A_m2", 1, 1e-6, 1e4, "an area > 0 in m2", "m²", "A"), &D::area},
        {Required("I_m4", 1, 1e-9, 1e6, "a second moment > 0 in m4", "m⁴", "I"), &D::inertia},
        {Optional("alpha_per_K", 1, 0, 1e-3, kExpansion, "1/K", "α"), &D::alpha},
        {Optional("e_bearing_m", 1, 0, 50, "a distance of 0..50 m", "m", "支座面至中性轴 eb"),
         &D::eBearing},
        {Optional("e_slip_m", 1, 0, 50, "a distance of 0..50 m", "m", "中性轴至轨底 es"),
         &D::eSlip},
    };
    return rows;
}

const FieldTable<Loads>& LoadFields() {
    using L = Loads;
    // A key containing "/" is split by SplitKey into a nested object and its member.
    // "deck_temperature_K/summer" is read as "summer" inside "deck_temperature_K". Forces in kN
    // are multiplied by 1e3 into N.
    static const FieldTable<L> rows{
        {Optional("deck_temperature_K/summer", 1, 0, 200, "a warming of 0..200 K", "K",
                  "梁体升温(夏季)", "deckTempSummer"),
         &L::deckTempSummer},
        {Optional("deck_temperature_K/winter", 1, -200, 0, "a cooling of -200..0 K", "K",
                  "梁体降温(冬季)", "deckTempWinter"),
         &L::deckTempWinter},
        {Optional("rail_temperature_K/summer", 1, 0, 200, "a warming of 0..200 K", "K",
                  "钢轨升温(夏季)", "railTempSummer"),
         &L::railTempSummer},
        {Optional("rail_temperature_K/winter", 1, -200, 0, "a cooling of -200..0 K", "K",
                  "钢轨降温(冬季)", "railTempWinter"),
         &L::railTempWinter},
        {Optional("rail_break_K", 1, -200, 0, "a cooling of -200..0 K", "K", "断轨降温",
                  "railBreakTemp"),
         &L::railBreakTemp},
        {Optional("braking_kN_per_m", 1e3, 0, 1e12, kForcePerMetre, "kN/m", "制动力", "braking"),
         &L::braking},
        {Optional("braking_max_kN", 1e3, 0, 1e12, kForce, "kN", "制动力上限", "brakingMax"),
         &L::brakingMax},
        {Optional("traction_kN_per_m", 1e3, 0, 1e12, kForcePerMetre, "kN/m", "牵引力", "traction"),
         &L::traction},
        {Optional("traction_max_kN", 1e3, 0, 1e12, kForce, "kN", "牵引力上限", "tractionMax"),
         &L::tractionMax},
    };
    return rows;
}

const FieldTable<TrainModel>& TrainFields() {
    using T = TrainModel;
    static const FieldTable<T> rows{
        {Optional("alpha", 1, 0.1, 10, "a classification factor 0.1..10", "", "荷载分类系数 α",
                  "trainAlpha"),
         &T::alpha},
        {Optional("length_m", 1, 10, 5000, "a train length of 10..5000 m", "m", "列车长度",
                  "trainLength"),
         &T::length},
    };
    return rows;
}

const FieldTable<LimitProfile>& LimitFields() {
    using L = LimitProfile;
    // Every limit is required. Millimetres are multiplied by 1e-3, so 4 mm is stored as 0.004 m.
    static const FieldTable<L> rows{
        {Required("compression_MPa", 1e6, 1e-6, 1e4, kStress, "MPa", "钢轨附加压应力",
                  "limitCompression"),
         &L::compression},
        {Required("tension_MPa", 1e6, 1e-6, 1e4, kStress, "MPa", "钢轨附加拉应力", "limitTension"),
         &L::tension},
        {Required("relative_braking_mm", 1e-3, 1e-6, 1e4, kDisplacement, "mm",
                  "梁端相对位移(制动/牵引)", "limitRelative"),
         &L::relativeBraking},
        {Required("relative_braking_with_devices_mm", 1e-3, 1e-6, 1e4, kDisplacement, "mm",
                  "梁端相对位移(有伸缩调节器)", "limitRelativeDevices"),
         &L::relativeBrakingWithDevices},
        {Required("end_rotation_mm", 1e-3, 1e-6, 1e4, kDisplacement, "mm", "梁端转角引起的顶面位移",
                  "limitEndRotation"),
         &L::endRotation},
        {Required("rail_deck_slip_mm", 1e-3, 1e-6, 1e4, kDisplacement, "mm",
                  "钢轨与梁相对位移(制动/牵引)", "limitSlip"),
         &L::railDeckSlip},
        {Required("break_gap_mm", 1e-3, 1e-6, 1e4, kDisplacement, "mm", "断轨缝", "limitBreakGap"),
         &L::breakGap},
    };
    return rows;
}

const FieldTable<AnalysisSettings>& SettingFields() {
    using S = AnalysisSettings;
    // The nullptr fills the double member pointer, so the int member follows. MemberField then
    // reads it as double(value) and writes it back with int(v).
    static const FieldTable<S> rows{
        {Optional("seat_spacing_m", 1, 0.1, 10, "a spacing of 0.1..10 m", "m", "轨枕间距(节点间距)",
                  "seatSpacing"),
         &S::seatSpacing},
        {Optional("position_step_m", 1, 0.01, 1000, "a step of 0.01..1000 m", "m", "车头位置步长",
                  "positionStep"),
         &S::positionStep},
        {Whole("temperature_increments", 1, 1000, "a whole number 1..1000", "温度增量步"), nullptr,
         &S::temperatureIncrements},
        {Whole("train_increments", 1, 1000, "a whole number 1..1000", "列车增量步"), nullptr,
         &S::trainIncrements},
        {Whole("max_iterations", 1, 100000, "a whole number 1..100000", "最大迭代次数"), nullptr,
         &S::maxIterations},
        {Whole("max_cutbacks", 0, 30, "a whole number 0..30", "最大增量折减次数"), nullptr,
         &S::maxCutbacks},
        {Optional("force_tolerance_N", 1, 1e-6, 1e6, "a force > 0 in N", "N", "不平衡力容许值"),
         &S::forceTolerance},
        {Whole("threads", 0, 64, "a whole number 0..64 (0: all cores)", "线程数"), nullptr,
         &S::threads},
    };
    return rows;
}

const FieldTable<EndSpring>& EndSpringFields() {
    using E = EndSpring;
    static const FieldTable<E> rows{
        {Required("level_m", 1, 0, 50, "a distance of 0..50 m", "m", "背墙作用点低于滑移面"),
         &E::level},
        {Optional("gap_mm", 1e-3, 0, 1000, "a gap of 0..1000 mm", "mm", "背墙间隙"), &E::gap},
    };
    return rows;
}

namespace rule {
// These rules belong to no member. Their key is the item's own key within its list or object, as
// the header's comments show.
const FieldRule kSpan =
    Required("spans_m", 1, 0.5, 500, "a list of spans of 0.5..500 m", "m", "跨度");
const FieldRule kOverhang =
    Optional("overhangs_m", 1, 0, 50, "two overhangs of 0..50 m", "m", "悬出");
const FieldRule kFrictionForce = Required("kN", 1e3, 0, 1e12, kForce, "kN", "活动支座摩阻力");
const FieldRule kFrictionCoefficient =
    Required("coefficient", 1, 0, 1, "a friction coefficient 0..1", "", "摩擦系数");
const FieldRule kFrictionReaction =
    Required("reaction_kN", 1e3, 0, 1e12, "a vertical reaction >= 0 in kN", "kN", "竖向反力");
// From a pier that barely holds to one stiffer than a fixed bearing; beyond
// that "rigid" says it, and the report's fixed-width columns hold the number.
const FieldRule kSupportStiffness{"stiffness_kN_per_mm",
                                  1e6,
                                  1e-3,
                                  1e9,
                                  true,
                                  false,
                                  false,
                                  "a stiffness > 0 in kN/mm or \"rigid\"",
                                  "kN/mm",
                                  "水平刚度",
                                  "",
                                  ""};
const FieldRule kDevicePosition =
    Optional("expansion_devices_m", 1, -1e5, 1e5, "positions x in m", "m", "钢轨伸缩调节器位置");
const FieldRule kHeadPosition =
    Optional("positions", 1, -1e5, 1e5, "train head positions x in m", "m", "车头位置");
const FieldRule kPlastic =
    Required("plastic_kN_per_m", 1e3, 1e-6, 1e12, "a resistance > 0 in kN/m", "kN/m", "塑性阻力");
const FieldRule kU0 =
    Required("u0_mm", 1e-3, 1e-6, 1e3, "a slip > 0 in mm", "mm", "弹性极限位移 u0");
// The textbook's constant law in N/cm over the same range as the bilinear
// law's plateau, since it becomes one.
const FieldRule kConstantResistance = Required("resistance_N_per_cm", 100, 1e-5, 1e13,
                                               "a resistance of 1e-5..1e13 N/cm", "N/cm", "阻力");
const FieldRule kConstantU0 =
    Optional("u0_mm", 1e-3, 1e-6, 1e3, "a slip > 0 in mm", "mm", "弹性极限位移 u0");
// This upper bound is 1 mm, narrower than the 1e3 mm of kU0 and kConstantU0.
const FieldRule kRDeltaU0 =
    Optional("u0_mm", 1e-3, 1e-6, 1, "a slip of 1e-6..1 mm", "mm", "弹性极限位移 u0");
// A table's points over the bilinear law's ranges, since a one-point table is one.
const FieldRule kTablePointSlip =
    Required("points_mm_kN_per_m", 1e-3, 1e-6, 1e3, "a slip of 1e-6..1000 mm", "mm", "折线点 位移");
const FieldRule kTablePointResistance =
    Required("points_mm_kN_per_m", 1e3, 1e-6, 1e12, "a resistance of 1e-6..1e12 kN/m", "kN/m",
             "折线点 阻力");
// A backbone of a thousand points is finer than any measured law; more only
// slows every solve.
const FieldRule kTablePointCount =
    Whole("points_mm_kN_per_m", 1, 1000, "a list of at most 1000 [slip mm, resistance kN/m] pairs",
          "折线点数");
const FieldRule kLawPointDisplacement = Required(
    "points_mm_kN", 1e-3, 1e-6, 1e4, "a displacement of 1e-6..10000 mm", "mm", "折线点 位移");
const FieldRule kLawPointForce =
    Required("points_mm_kN", 1e3, 1e-6, 1e12, "a force of 1e-6..1e12 kN", "kN", "折线点 力");
// Same bounds as kTablePointCount, applied to the force–displacement list.
const FieldRule kLawPointCount =
    Whole("points_mm_kN", 1, 1000, "a list of at most 1000 [displacement mm, force kN] pairs",
          "折线点数");
const FieldRule kUserTrainLength =
    Required("length_m", 1, 0.1, 5000, "a train length of 0.1..5000 m", "m", "列车长度");
const FieldRule kPointLoad =
    Required("kN", 1e3, 0, 1e12, "a point load >= 0 in kN", "kN", "集中力");
const FieldRule kLineLoad =
    Required("kN_per_m", 1e3, 0, 1e12, "a line load >= 0 in kN/m", "kN/m", "分布力");
// The position runs from 0 to 5000 m, matching the longest train length allowed by
// kUserTrainLength and TrainFields.
const FieldRule kPartPosition =
    Required("from_m", 1, 0, 5000, "a position within the train, m", "m", "位置");
}  // namespace rule

}  // namespace cwr::interaction
