/*
 * Turns the core's verdicts on study inputs into one-line refusals for the command line. Each
 * check passes the parsed number to a core rule and returns empty on kNone. Otherwise Refused
 * builds the line from the option and the text exactly as typed, so the user sees their own
 * spelling rather than the parsed value.
 */
#include "input_checks.h"

#include "constants/study_input_checks.h"
#include "report/number_format.h"

namespace cwr::cli {
namespace {

// Joins option, typed text and reason; Given{"--spans", "0"} with why "too few" gives "--spans 0:
// too few".
std::string Refused(const Given& given, const std::string& why) {
    return given.option + " " + given.text + ": " + why;
}

}  // namespace

std::string CheckLength(const Given& given, double value) {
    switch (CheckTotalLength(value)) {
        case StudyInputProblem::kNone:
            return {};
        case StudyInputProblem::kTooLong:
            return Refused(given,
                           "a length must not exceed " + FormatCell(kMaxTotalLength) + " cm");
        // Every verdict other than kNone and kTooLong, such as a non-finite, zero or negative
        // length, gets this one line.
        default:
            return Refused(given, "a length must be a finite positive number of cm");
    }
}

std::string CheckSpanCount(const Given& given, double value) {
    // The qualified name calls the core's check of the same name, not this function again.
    switch (cwr::CheckSpanCount(value)) {
        case StudyInputProblem::kNone:
            return {};
        case StudyInputProblem::kTooManySpans:
            return Refused(given, "a span count must not exceed " + FormatCell(kMaxSpanCount));
        default:
            return Refused(given, "a span count must be a whole number of at least 1");
    }
}

std::string CheckLayout(const Given& given, double value) {
    if (!IsBearingLayout(value)) return Refused(given, "a bearing layout is 1, 2 or 3");
    return {};
}

std::string CheckOneSpan(const Given& given, double spanCount, const Given& totalLength,
                         double totalLengthValue) {
    // Empty unless the core refuses this span count at this length; the refusal quotes the
    // total-length option and text as given.
    if (!OneSpanRefused(spanCount, totalLengthValue)) return {};
    return Refused(given, kOneSpanRefusal + " (one span needs " + totalLength.option + " below " +
                              FormatCell(kOneSpanLengthLimit) + " cm, got " + totalLength.text +
                              ")");
}

std::string CheckCaseCount(const std::string& option, std::size_t count) {
    // Takes no Given, so the line names only the option and the list's size.
    if (!TooManyCases(static_cast<double>(count))) return {};
    return option + ": a run takes at most " + std::to_string(kMaxCasesPerRun) + " cases, got " +
           std::to_string(count);
}

}  // namespace cwr::cli
