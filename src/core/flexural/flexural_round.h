#pragma once
#include <cmath>

namespace cwr {

// A length in cm as an array index: to nearest, halves to the even neighbour
// (the default rounding mode).
inline int FlexRound(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace cwr
