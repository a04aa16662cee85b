#include "input_checks.h"

#include <cmath>

#include "report/number_format.h"

namespace cwr::cli {
namespace {

std::string Shown(double value) {
    return FormatCell(value);
}

}  // namespace

std::string CheckLength(const std::string& option, double value) {
    if (!std::isfinite(value) || value <= 0)
        return option + ": a length must be a finite positive number of cm, got " + Shown(value);
    if (value > kMaxTotalLength)
        return option + ": a length must not exceed " + Shown(kMaxTotalLength) + " cm, got " +
               Shown(value);
    return {};
}

std::string CheckSpanCount(const std::string& option, double value) {
    if (!std::isfinite(value) || value < 1 || value != std::floor(value))
        return option + ": a span count must be a whole number of at least 1, got " + Shown(value);
    if (value > kMaxSpanCount)
        return option + ": a span count must not exceed " + Shown(kMaxSpanCount) + ", got " +
               Shown(value);
    return {};
}

std::string CheckLayout(const std::string& option, double value) {
    if (value != 1 && value != 2 && value != 3)
        return option + ": a bearing layout is 1, 2 or 3, got " + Shown(value);
    return {};
}

}  // namespace cwr::cli
