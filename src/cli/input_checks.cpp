#include "input_checks.h"

#include <cmath>

#include "report/number_format.h"
#include "studies/case_count_limit.h"
#include "studies/one_span_limit.h"

namespace cwr::cli {
namespace {

std::string Refused(const Given& given, const std::string& why) {
    return given.option + " " + given.text + ": " + why;
}

}  // namespace

std::string CheckLength(const Given& given, double value) {
    if (!std::isfinite(value) || value <= 0)
        return Refused(given, "a length must be a finite positive number of cm");
    if (value > kMaxTotalLength)
        return Refused(given, "a length must not exceed " + FormatCell(kMaxTotalLength) + " cm");
    return {};
}

std::string CheckSpanCount(const Given& given, double value) {
    if (!std::isfinite(value) || value < 1 || value != std::floor(value))
        return Refused(given, "a span count must be a whole number of at least 1");
    if (value > kMaxSpanCount)
        return Refused(given, "a span count must not exceed " + FormatCell(kMaxSpanCount));
    return {};
}

std::string CheckLayout(const Given& given, double value) {
    if (value != 1 && value != 2 && value != 3)
        return Refused(given, "a bearing layout is 1, 2 or 3");
    return {};
}

std::string CheckOneSpan(const Given& given, double spanCount, const Given& totalLength,
                         double totalLengthValue) {
    if (!OneSpanRefused(spanCount, totalLengthValue)) return {};
    return Refused(given, kOneSpanRefusal + " (one span needs " + totalLength.option + " below " +
                              FormatCell(kOneSpanLengthLimit) + " cm, got " + totalLength.text +
                              ")");
}

std::string CheckCaseCount(const std::string& option, std::size_t count) {
    if (!TooManyCases(static_cast<double>(count))) return {};
    return option + ": a run takes at most " + std::to_string(kMaxCasesPerRun) + " cases, got " +
           std::to_string(count);
}

}  // namespace cwr::cli
