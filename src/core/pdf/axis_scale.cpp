/*
 * Widens a data range to round axis bounds for the PDF charts. NiceStep turns range / ticks into a
 * round step, NiceScale snaps both ends outward to whole multiples of it, and it falls back to an
 * even division when those multiples cannot be held in a double. TickValue turns a tick index of
 * the resulting AxisScale into its value, and TickLabel formats it as a chart cell.
 */
#include "pdf/axis_scale.h"

#include <algorithm>
#include <cmath>

#include "report/number_format.h"

namespace cwr::pdf {
namespace {

// raw must be positive and finite, which NiceScale ensures. For example, raw 37 gives magnitude 10
// and fraction 3.7, so the step is 50.
double NiceStep(double raw) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    if (fraction <= 1) return magnitude;
    if (fraction <= 2) return 2 * magnitude;
    if (fraction <= 2.5) return 2.5 * magnitude;
    if (fraction <= 5) return 5 * magnitude;
    return 10 * magnitude;
}

}  // namespace

AxisScale NiceScale(double low, double high, int ticks) {
    const AxisScale unit{0, 1, 5, true, 0.2, 0};
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) return unit;
    if (low == high) {
        // The band is 10% of the value, but at least 1: the value 50 gives 45..55 and the value 0
        // gives -1..1.
        const double pad = std::max(1.0, std::abs(low) * 0.1);
        low -= pad;
        high += pad;
    }
    ticks = std::max(ticks, 1);
    const double range = high - low;
    // The difference can overflow, as in -1e308..1e308, and then the unit scale is returned.
    if (!std::isfinite(range) || !(range > 0)) return unit;
    // For example, low 3, high 97 and 5 ticks give raw 18.8 and step 20. first is floor(0.15) = 0
    // and last is ceil(4.85) = 5, so the axis runs 0..100 with 5 intervals.
    const double step = NiceStep(range / ticks);
    double first = std::floor(low / step);
    double last = std::ceil(high / step);
    if (first * step > low) first -= 1;  // the quotient rounded up
    if (last * step < high) last += 1;
    // A range too narrow for its magnitude (1e20 + 1 .. 1e20 + 2) has no round
    // steps a double can hold: divide it evenly instead.
    const bool resolvable = std::isfinite(step) && step > 0 && last - first >= 1 &&
                            last - first <= 4.0 * ticks + 2 && first * step <= low &&
                            last * step >= high;
    if (!resolvable) return {low, high, ticks, false, range / ticks, 0};
    return {first * step, last * step, static_cast<int>(last - first), true, step, first};
}

double TickValue(const AxisScale& scale, int i) {
    if (scale.onSteps) return (scale.firstTick + i) * scale.step;
    // The last tick returns high itself, so rounding in the division cannot leave it short of the
    // range.
    return i == scale.intervals ? scale.high
                                : scale.low + (scale.high - scale.low) * i / scale.intervals;
}

std::string TickLabel(double value) {
    return FormatCell(value);
}

}  // namespace cwr::pdf
