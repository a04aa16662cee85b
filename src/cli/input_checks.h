#pragma once
// Checks of the numbers the command line takes. Each returns an empty text
// when the value is acceptable, otherwise one line naming the option.
#include <string>

namespace cwr::cli {

// Longest bridge the command line takes: the diagrams are tabulated per whole
// centimetre, so a longer bridge would only exhaust memory.
constexpr double kMaxTotalLength = 1'000'000;  // cm
// Most spans the command line takes; far beyond any real multi-span bridge.
constexpr double kMaxSpanCount = 1000;

std::string CheckLength(const std::string& option, double value);
std::string CheckSpanCount(const std::string& option, double value);
std::string CheckLayout(const std::string& option, double value);

}  // namespace cwr::cli
