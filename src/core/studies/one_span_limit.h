#pragma once
// A single span of a long bridge does not converge in the expansion search,
// so the span-count study refuses it beyond this total length.
#include <string>

namespace cwr {

constexpr double kOneSpanLengthLimit = 7000;  // cm
inline const std::string kOneSpanRefusal = "桥过长，不宜选一跨";

inline bool OneSpanRefused(double spanCount, double totalLength) {
    return spanCount == 1 && totalLength >= kOneSpanLengthLimit;
}

}  // namespace cwr
