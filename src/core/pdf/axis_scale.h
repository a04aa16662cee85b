#pragma once
// Axis ranges widened to round numbers, with ticks at steps of 1, 2, 2.5 or 5
// times a power of ten.
#include <string>

namespace cwr::pdf {

struct AxisScale {
    double low;
    double high;
    int intervals;  // ticks i = 0..intervals
    // When the ticks are whole multiples of step: tick i = (firstTick + i) * step,
    // computed so, not summed, so that 0 is exactly 0. Otherwise the ticks divide
    // low..high evenly.
    bool onSteps;
    double step;
    double firstTick;
};

// A range covering [low, high] with about `ticks` intervals. An empty range
// (low > high, or values that are not finite) gives 0..1; a single value gets a
// band around it.
AxisScale NiceScale(double low, double high, int ticks = 5);

double TickValue(const AxisScale& scale, int i);

// The tick's text: the chart cell form, e.g. "2500", "-0.5", "1E+15".
std::string TickLabel(double value);

}  // namespace cwr::pdf
