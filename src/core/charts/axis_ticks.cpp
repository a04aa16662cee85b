/*
 * Chooses chart axis ticks. AxisOver widens the axis outward to round multiples of a step, and
 * TicksWithin places round ticks inside a fixed range. Both try candidate steps from ForEachStep,
 * coarsest first. Each result is built by OnSteps, which keeps integer tick indices times the
 * step, or by Evenly, which splits the range into equal parts. TickValue and TickText turn the
 * result into tick values and comma-grouped labels, with TickDecimals giving the digits a step
 * needs.
 */
#include "charts/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cwr {
namespace {

constexpr int kFewestIntervals = 4;
constexpr int kMostIntervals = 12;
constexpr double kMostEmpty = 0.2;               // share of the axis beyond the data
constexpr double kMantissas[] = {5, 2.5, 2, 1};  // coarsest first within a decade

// The candidate steps, coarsest first: from a step that spans the whole range
// in one interval down to one a hundred times finer.
template <typename Visit>
void ForEachStep(double range, Visit visit) {
    // top is the decade at or above the range, and power runs down to top - 3, giving 16 steps.
    // E.g. range 37 gives top = 2 and steps 500, 250, 200, 100, 50 … 0.2, 0.1.
    const int top = static_cast<int>(std::ceil(std::log10(range)));
    for (int power = top; power >= top - 3; --power)
        for (double mantissa : kMantissas)
            if (!visit(mantissa * std::pow(10.0, power))) return;
}

AxisTicks OnSteps(double first, double last, double step) {
    AxisTicks axis;
    // The ends are whole step counts times the step, products rather than sums, so a tick at zero
    // is exactly zero.
    axis.low = first * step;
    axis.high = last * step;
    axis.intervals = static_cast<int>(last - first);
    axis.onSteps = true;
    axis.step = step;
    axis.firstTick = first;
    axis.decimals = TickDecimals(step);
    return axis;
}

AxisTicks Evenly(double low, double high, int intervals) {
    AxisTicks axis;
    axis.low = low;
    axis.high = high;
    axis.intervals = intervals;
    axis.onSteps = false;
    axis.step = (high - low) / intervals;
    axis.firstTick = 0;
    // The even step is seldom round, so its decimals are capped at the label maximum.
    axis.decimals = std::min(15, TickDecimals(axis.step));
    return axis;
}

// Steps the doubles cannot tell apart at this magnitude give no round ticks.
bool Resolvable(double first, double last, double step, double low, double high) {
    // The last test fails when the step is below the spacing of doubles near first * step, where
    // neighbouring ticks would coincide. The others require 1 to 12 intervals whose ends cover
    // low..high.
    return std::isfinite(step) && step > 0 && last - first >= 1 && last - first <= kMostIntervals &&
           first * step <= low && last * step >= high && (first + 1) * step > first * step;
}

}  // namespace

int TickDecimals(double step) {
    // Zero, negative, NaN or infinite steps get no decimals.
    if (!(step > 0) || !std::isfinite(step)) return 0;
    for (int decimals = 0; decimals < 15; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        // The relative tolerance absorbs binary error: 0.1 fails at 0 decimals (0.1 vs 0) but 0.1
        // × 10 rounds to 1, so it gets 1 decimal.
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * scaled) return decimals;
    }
    return 15;
}

AxisTicks AxisOver(double low, double high) {
    // Invalid data gives 0..1 in four 0.25 intervals.
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) return OnSteps(0, 4, 0.25);
    if (low == high) {
        // A single value gets a band of a tenth of its size on each side, or ±1 at zero: 50
        // becomes 45..55.
        const double pad = low == 0 ? 1 : std::abs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double range = high - low;
    // Catches a range that overflows to infinity, or one that stays zero because padding cannot
    // change a huge value.
    if (!std::isfinite(range) || !(range > 0)) return OnSteps(0, 4, 0.25);
    // The coarsest step with enough ticks that leaves little of the axis empty;
    // failing that, the emptiest-but-least of those with not too many ticks.
    bool found = false;
    AxisTicks best;
    double bestEmpty = 2;
    ForEachStep(range, [&](double step) {
        const double first = std::floor(low / step);
        const double last = std::ceil(high / step);
        // Fewer than four intervals: too coarse, so the next finer step is tried.
        if (last - first < kFewestIntervals) return true;
        // The search stops at the first step that is unresolvable or needs more than twelve
        // intervals.
        if (!Resolvable(first, last, step, low, high)) return false;
        // empty is the share of the axis beyond the data. E.g. for data 3..37 with step 10, ticks
        // run 0..40 and empty = 1 - 34/40 = 0.15.
        const double empty = 1 - range / ((last - first) * step);
        // Only a strictly smaller share replaces the best, so among near-equals the coarser step,
        // seen first, stays.
        if (empty < bestEmpty - 1e-12) {
            best = OnSteps(first, last, step);
            bestEmpty = empty;
            found = true;
        }
        // The search goes on only while this step leaves more than a fifth of the axis empty; in
        // the 3..37 example, 0.15 ends it.
        return empty > kMostEmpty + 1e-12;
    });
    // With no usable round step, the axis is the data range split into five equal intervals.
    return found ? best : Evenly(low, high, kFewestIntervals + 1);
}

AxisTicks TicksWithin(double low, double high) {
    const double range = high - low;
    if (!std::isfinite(low) || !std::isfinite(high) || !(range > 0)) return AxisOver(low, high);
    AxisTicks ticks = Evenly(low, high, kFewestIntervals + 1);
    ForEachStep(range, [&](double step) {
        // Ticks must lie inside the kept range, so first rounds up and last rounds down.
        const double first = std::ceil(low / step);
        const double last = std::floor(high / step);
        if (last - first < kFewestIntervals) return true;
        // A non-finite index or unresolvable step keeps the even five-way split made above.
        if (std::isfinite(first) && (first + 1) * step > first * step) {
            ticks = OnSteps(first, last, step);
            // The axis keeps the given ends; the round ticks fall inside them.
            ticks.low = low;
            ticks.high = high;
        }
        // The first step with at least four intervals decides, whether or not it was usable.
        return false;
    });
    return ticks;
}

double TickValue(const AxisTicks& axis, int i) {
    if (axis.onSteps) return (axis.firstTick + i) * axis.step;
    // The last tick is high itself, so rounding in the division cannot leave it short of the end.
    return i == axis.intervals ? axis.high : axis.low + (axis.high - axis.low) * i / axis.intervals;
}

std::string TickText(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    char digits[400];
    // Only the magnitude is formatted, so the sign is added after grouping. 400 bytes hold the
    // largest finite double in fixed notation with 15 decimals.
    std::snprintf(digits, sizeof digits, "%.*f", decimals, std::abs(value));
    std::string whole(digits);
    std::string fraction;
    if (const size_t point = whole.find('.'); point != std::string::npos) {
        fraction = whole.substr(point);
        whole.resize(point);
    }
    // Commas go in from the right every three digits: 1234567 becomes 1,234,567.
    for (size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    // A value that rounds to zero is shown without a sign.
    const bool negative = value < 0 && (whole.find_first_not_of("0,") != std::string::npos ||
                                        fraction.find_first_not_of(".0") != std::string::npos);
    return (negative ? "-" : "") + whole + fraction;
}

}  // namespace cwr
