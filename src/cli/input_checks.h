#pragma once
// Checks of the numbers the command line takes, by the core's rules for study
// inputs (constants/study_input_checks.h). Each returns an empty text when the
// value is acceptable, otherwise one line naming the option and the value as
// the user gave it.
#include <cstddef>
#include <string>

namespace cwr::cli {

// An option and the text the user gave for one of its values.
struct Given {
    std::string option;
    std::string text;
};

std::string CheckLength(const Given& given, double value);
std::string CheckSpanCount(const Given& given, double value);
std::string CheckLayout(const Given& given, double value);
// A one-span case of the span-count study at the given total length.
std::string CheckOneSpan(const Given& given, double spanCount, const Given& totalLength,
                         double totalLengthValue);
// A list of cases longer than one run takes.
std::string CheckCaseCount(const std::string& option, std::size_t count);

}  // namespace cwr::cli
