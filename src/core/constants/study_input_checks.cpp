/*
 * Sorts a total length or a span count into the first StudyInputProblem it meets; a bearing layout
 * must equal 1, 2 or 3 exactly, so 2.5 fails.
 */
#include "constants/study_input_checks.h"

#include <cmath>

namespace cwr {

StudyInputProblem CheckTotalLength(double length) {
    if (!std::isfinite(length) || length <= 0) return StudyInputProblem::kNotPositive;
    if (length > kMaxTotalLength) return StudyInputProblem::kTooLong;
    return StudyInputProblem::kNone;
}

StudyInputProblem CheckSpanCount(double count) {
    // A count of 2.5 gives kNotWhole, while 1001 is whole and so reaches the bound, giving
    // kTooManySpans.
    if (!std::isfinite(count) || count < 1 || count != std::floor(count))
        return StudyInputProblem::kNotWhole;
    if (count > kMaxSpanCount) return StudyInputProblem::kTooManySpans;
    return StudyInputProblem::kNone;
}

bool IsBearingLayout(double layout) {
    return layout == 1 || layout == 2 || layout == 3;
}

}  // namespace cwr
