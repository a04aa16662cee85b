#pragma once
// Conversion of a computed value to an array index: to the nearest whole
// number, halves to the even neighbour.
#include <climits>
#include <cmath>

namespace cwr {

// Rounds with the current (default: to nearest, ties to even) rounding mode.
// A value outside the range of int (or NaN) saturates instead of overflowing.
inline int RoundIndex(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= static_cast<double>(INT_MIN))) return INT_MIN;
    if (rounded > static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

}  // namespace cwr
