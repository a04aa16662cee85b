#pragma once
// The titles of the four charts of the studies: the chart's, and each axis's
// naming what it holds, with its unit. The case charts run along the bridge;
// the comparison charts run over the cases' keys (跨数, 跨度 or 作用跨长), and
// their second one holds the end-pier force of the span studies but the
// flexural displacement of the flexural study.
#include <string>

#include "base/study_kind.h"

namespace cwr {

struct ChartTitleTexts {
    std::string title;
    std::string xTitle;
    std::string yTitle;
};

// 0 case force, 1 case displacement, 2 rail force per case, 3 pier force (or
// the flexural displacement) per case, after a run of study.
ChartTitleTexts ChartTitlesOf(int index, StudyKind study);

}  // namespace cwr
