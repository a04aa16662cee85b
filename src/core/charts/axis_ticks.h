#pragma once
// The one rule for the axes of every chart, on screen, in the exported
// pictures and in the printable report: ticks at round steps (1, 2, 2.5 or 5
// times a power of ten), the axis ending at the first ticks at or beyond the
// data, at most about a fifth of the axis left empty, the same axis for the
// same data every time.
#include <string>

namespace cwr {

struct AxisTicks {
    double low = 0;  // axis ends
    double high = 1;
    int intervals = 4;  // ticks i = 0..intervals
    // On steps: tick i = (firstTick + i) * step, computed so, not summed, so
    // that 0 is exactly 0. Otherwise (a range too narrow for round steps at its
    // magnitude) the ticks divide low..high evenly.
    bool onSteps = true;
    double step = 0.25;
    double firstTick = 0;
    int decimals = 2;  // digits after the point that every tick label shows
};

// The axis over data from low to high. No data (low > high, or values that
// are not finite) gives 0..1; a single value gets a band around it.
AxisTicks AxisOver(double low, double high);

// Round ticks inside a range kept as it is (a zoomed view): about five of them.
AxisTicks TicksWithin(double low, double high);

double TickValue(const AxisTicks& axis, int i);

// Digits after the point that show step, and every multiple of it, exactly.
int TickDecimals(double step);

// A tick label: plain decimal digits, thousands separated by commas, e.g.
// "-250,000", "2.5", never an exponent.
std::string TickText(double value, int decimals);

}  // namespace cwr
